#include "Fight.h"

#include "AnimatorDesc.h"
#include "Figure.h"

namespace contentgen {
namespace {

using engine::Vector3;

// Boss colours (the model's, Fighters.cpp).
Json BossBody() { return Rgba(0.55f, 0.25f, 0.75f); }
Json BossLimbs() { return Rgba(0.42f, 0.18f, 0.6f); }

/// Linear joints locked, the turns limited: a limb swings but stays on.
Comp& AddLimbJoint(Node& limb, Comp& torso, Vector3 anchor, float swing) {
  return limb.Add("ConfigurableJoint")
      .Set("_connectedBody", torso.Ref())
      .Set("_anchor", V3(anchor))
      .Set("_xMotion", 0)
      .Set("_yMotion", 0)
      .Set("_zMotion", 0)
      .Set("_angularXMotion", 1)
      .Set("_angularYMotion", 1)
      .Set("_angularZMotion", 1)
      .Set("_lowAngularXLimit", {{"limit", -swing}})
      .Set("_highAngularXLimit", {{"limit", swing}})
      .Set("_angularYLimit", {{"limit", swing * 0.5f}})
      .Set("_angularZLimit", {{"limit", swing * 0.5f}});
}

/// A box limb with its body, collider and look; `anchor` is where it hangs on the torso.
void AddLimb(Node& torso, Comp& torsoBody, const char* name, Vector3 at, Vector3 size, Vector3 anchor, float mass,
             float swing) {
  Node& limb = torso.Child(name).At(at);
  limb.Add("Rigidbody").Set("_mass", mass).Set("_angularDrag", 0.5f);
  limb.Add("BoxCollider").Set("_size", V3(size));
  AddLimbJoint(limb, torsoBody, anchor, swing);
  AddRoundedBox(limb.Child("Mesh"), size, 0.12f, BossLimbs(), true);
}

Node& AddRagdoll(Node& root, float fallHeight, float scale) {
  // The torso is the root body: the push lands on it and the stop is read from it. The
  // parts hang below it, so anything they hit finds the BossRagdoll in their parents.
  Node& torso = root.Child("Ragdoll").At({0, 1.9f * scale + fallHeight, 0}).Inactive();
  if (scale != 1.0f) torso.Scaled({scale, scale, scale});
  Comp& body = torso.Add("Rigidbody").Set("_mass", 30).Set("_drag", 0.05f).Set("_angularDrag", 0.5f);
  torso.Add("BoxCollider").Set("_size", V3({1.5f, 1.5f, 1.0f}));
  torso.Add("BossRagdoll").Set("_rigidbody", body.Ref());
  AddRoundedBox(torso.Child("Mesh"), {1.5f, 1.5f, 1.0f}, 0.3f, BossBody(), true);
  Node& head = torso.Child("Head").At({0, 1.15f, 0});
  head.Add("Rigidbody").Set("_mass", 5).Set("_angularDrag", 0.5f);
  head.Add("SphereCollider").Set("_radius", 0.45f);
  AddLimbJoint(head, body, {0, -0.4f, 0}, 30);
  AddSphere(head.Child("Mesh"), 0.45f, BossBody(), true);
  AddLimb(torso, body, "ArmL", {-1.05f, 0.05f, 0}, {0.4f, 1.3f, 0.4f}, {0, 0.6f, 0}, 5, 70);
  AddLimb(torso, body, "ArmR", {1.05f, 0.05f, 0}, {0.4f, 1.3f, 0.4f}, {0, 0.6f, 0}, 5, 70);
  AddLimb(torso, body, "LegL", {-0.4f, -1.35f, 0}, {0.5f, 1.1f, 0.5f}, {0, 0.55f, 0}, 8, 45);
  AddLimb(torso, body, "LegR", {0.4f, -1.35f, 0}, {0.5f, 1.1f, 0.5f}, {0, 0.55f, 0}, 8, 45);
  return torso;
}

}  // namespace

void WriteCameraRigAnimator(ContentWriter& out) {
  using namespace anim;
  // The triggers the camera director sets; a shot for each state the fight reaches.
  std::vector<Json> params;
  for (const char* t : {"FollowOnRoad", "FollowOnPlatform", "Finish", "FinishAttack", "BossStopped", "OpenShop",
                        "CloseShop", "ShowBoss"})
    params.push_back(Param(t, "Trigger"));
  Json hold = Clip("Hold", 1.0f, true, {});
  // Closing the shop goes back to the road shot the level starts on.
  Json base = Layer("Base", "FollowOnRoad",
                    {State("FollowOnRoad", "Hold"), State("FollowOnPlatform", "Hold"), State("Finish", "Hold"),
                     State("FinishAttack", "Hold"), State("BossStopped", "Hold"), State("OpenShop", "Hold"),
                     State("ShowBoss", "Hold")},
                    {To("FollowOnRoad", {If("FollowOnRoad")}, 0), To("FollowOnPlatform", {If("FollowOnPlatform")}, 0),
                     To("Finish", {If("Finish")}, 0), To("FinishAttack", {If("FinishAttack")}, 0),
                     To("BossStopped", {If("BossStopped")}, 0), To("OpenShop", {If("OpenShop")}, 0),
                     To("FollowOnRoad", {If("CloseShop")}, 0), To("ShowBoss", {If("ShowBoss")}, 0)});
  out.Asset(CameraRigAnimatorPath, "AnimatorControllerAsset", Controller("CameraRig", params, {hold}, {base}));
}

void AddBossFightParts(Node& root, Node& model, float fallHeight, float ragdollScale) {
  root.Add("BossFight").Set("_timeBetweenAttack", 1.2f);
  Node& ragdoll = AddRagdoll(root, fallHeight, ragdollScale);
  Node& target = ragdoll.Child("CameraTarget").At({0, 0.4f, 0});
  root.Add("TargetForCamera").Set("_transform", target.Ref());
  root.Add("BossRagdollActivator").Set("_boss", model.Ref()).Set("_ragdoll", ragdoll.Ref());
  // The ragdoll's BossRagdoll is the first component on its object.
  root.Add("BossRagdollContainer").Set("_bossRagdoll", ragdoll.Ref());
}

BossFightScene AddBossFightScene(Doc& doc, Node& place, Node& setup, Comp& glormContainer, const Json& groundColor) {
  BossFightScene s;
  s.bossContainer = &place.Add("BossContainer");
  // Up and forward, away from the monster, over the landing ground.
  s.bossPusher = &place.Add("BossPusher")
                      .Set("_pushDirection", V3({0, 0.8f, 1}))
                      .Set("_maxForce", 1200)
                      .Set("_minVelocityForStop", 0.3f);
  setup.Add("BossSetup").Set("_bossContainer", s.bossContainer->Ref()).Set("_glormContainer", glormContainer.Ref());
  // The ground the ragdoll lands on: from under the boss far past the square.
  Node& arena = doc.Root("BossArena");
  // The landing field carries on from the square at its height, in its colour.
  Node& ground = arena.Child("Ground").At({0, -0.5f, 45});
  ground.Add("BoxCollider").Set("_size", V3({40, 1, 100}));
  AddBox(ground.Child("Field").At({0, 0, 14}), {16, 1, 72}, groundColor);
  Node& strip = arena.Child("BossPath").At({0, 0.02f, 10});
  strip.Add("BossPath").Set("_bossContainer", s.bossContainer->Ref());
  // Half a metre deep from the strip's origin forward: scaled by twice the flight's length
  // along z, it reaches from the start to the ragdoll.
  AddBox(strip.Child("Strip").At({0, 0, 0.25f}), {2.5f, 0.02f, 0.5f}, Rgba(1, 0.85f, 0.2f, 1));
  return s;
}

Comp& AddMainCamera(Node& main) {
  Comp& camera = main.Add("Camera");
  main.Add("CameraBrain").Set("_defaultBlend", {{"ease", "easeInOut"}, {"duration", 0.8f}});
  return camera;
}

void AddCameraRig(Node& rig, Node& mover, Comp& roadMovement, Comp& glormContainer, Comp& movementSwitcher,
                  Comp& levelEvents, Comp* bossContainer, Node* bossPlace, Comp* platformCamera) {
  // 7 m up and 9 m behind the mover, looking down 28 degrees: at the mover, the look-at
  // point is 9 * tan(28) m below the camera.
  Node& focus = mover.Child("CameraFocus").At({0, 7 - 9 * 0.5317094f, 0});
  focus.Add("Focus").Set("_roadMovement", roadMovement.Ref());
  Node& roadShot = rig.Child("RoadCamera");
  Comp& road = roadShot.Add("VirtualCamera")
                   .Set("_follow", mover.Ref())
                   .Set("_followOffset", V3({0, 7, -9}))
                   .Set("_offsetInTargetSpace", true)
                   .Set("_lookAt", focus.Ref())
                   .Set("_fieldOfView", 55);
  // Framed for the monster's starting size (its template's scale, 1) and pulled back as far
  // as it grows, so the road ahead and the props it smashes stay in view; the later shapes'
  // taller builds still make a grown monster look bigger (12% of the screen's height at the
  // start, 28% fully grown).
  roadShot.Add("FollowGlormOnRoadCamera")
      .Set("_glormContainer", glormContainer.Ref())
      .Set("_camera", road.Ref())
      .Set("_focus", focus.Ref())
      .Set("_baseSize", 1.0f)
      .Set("_exponent", 1.0f)
      .Set("_duration", 0.6f);
  Comp& animator = rig.Add("Animator").Set("_controller", CameraRigAnimatorPath);
  // The shop shows the monster it dresses from the front, low and close, before the run;
  // from a little to the side, clear of the first coins ahead of it.
  Comp& shop = rig.Child("ShopCamera")
                   .Add("VirtualCamera")
                   .Set("_follow", mover.Ref())
                   .Set("_followOffset", V3({2.4f, 2.6f, 5.2f}))
                   .Set("_offsetInTargetSpace", true)
                   .Set("_lookAt", mover.Ref())
                   .Set("_lookAtOffset", V3({0, 1.1f, 0}))
                   .Set("_fieldOfView", 50);
  Json instructions = Json::array({{{"state", "FollowOnRoad"}, {"camera", road.Ref()}},
                                   {{"state", "FollowOnPlatform"}, {"camera", platformCamera ? platformCamera->Ref() : road.Ref()}},
                                   {{"state", "Finish"}, {"camera", road.Ref()}},
                                   {{"state", "OpenShop"}, {"camera", shop.Ref()}},
                                   {{"state", "ShowBoss"}, {"camera", road.Ref()}}});
  if (bossPlace) {
    // The fight from high behind the monster, so the grown monster does not hide the boss;
    // pulled back as the monster grows (less than the road shot: the boss does not grow),
    // so the last shape takes about the share of the screen it has on the road.
    Node& fightShot = rig.Child("FightCamera");
    Comp& fight = fightShot.Add("VirtualCamera")
                      .Set("_follow", mover.Ref())
                      .Set("_followOffset", V3({2, 13, -9}))
                      .Set("_offsetInTargetSpace", true)
                      .Set("_lookAt", bossPlace->Ref())
                      .Set("_lookAtOffset", V3({0, 1, -3}))
                      .Set("_fieldOfView", 55);
    fightShot.Add("FollowGlormOnRoadCamera")
        .Set("_glormContainer", glormContainer.Ref())
        .Set("_camera", fight.Ref())
        .Set("_baseSize", 1.0f)
        .Set("_exponent", 0.7f)
        .Set("_duration", 0.6f);
    instructions[2]["camera"] = fight.Ref();
    instructions[4]["camera"] = fight.Ref();
  }
  if (bossContainer) {
    Node& shot = rig.Child("BossCamera");
    Comp& boss = shot.Add("VirtualCamera")
                     .Set("_followOffset", V3({9, 6, -10}))
                     .Set("_damping", 0.4f)
                     .Set("_lookAtDamping", 0.2f)
                     .Set("_fieldOfView", 55);
    shot.Add("FollowBossCamera").Set("_camera", boss.Ref()).Set("_bossContainer", bossContainer->Ref());
    instructions.push_back({{"state", "FinishAttack"}, {"camera", boss.Ref()}});
    // After the win, the city: high over the landing field, the fallen boss in it.
    Node& cityShot = rig.Child("CityCamera");
    Comp& city = cityShot.Add("VirtualCamera")
                     .Set("_followOffset", V3({-12, 28, -20}))
                     .Set("_damping", 1.2f)
                     .Set("_lookAtDamping", 0.8f)
                     .Set("_fieldOfView", 55);
    cityShot.Add("FollowBossCamera").Set("_camera", city.Ref()).Set("_bossContainer", bossContainer->Ref());
    instructions.push_back({{"state", "BossStopped"}, {"camera", city.Ref()}});
  }
  rig.Add("StateDrivenCamera").Set("_animator", animator.Ref()).Set("_instructions", instructions);
  rig.Add("CameraRigAnimation")
      .Set("_glormContainer", glormContainer.Ref())
      .Set("_movementSwitcher", movementSwitcher.Ref())
      .Set("_level", levelEvents.Ref())
      .Set("_animator", animator.Ref())
      .Set("_timeBeforeShowCity", 0.8f);
}

}  // namespace contentgen
