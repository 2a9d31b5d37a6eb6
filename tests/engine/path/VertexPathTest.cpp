/*
 * Checks the sampled form of a path, which answers by distance or by time, where time is the
 * fraction of the length. A Bezier path is turned into samples at construction, with optional
 * settings and a transform, and the queries then read points, directions, normals and rotations
 * from it. Results are compared with known shapes (lines, circles) or with a slow, independent arc
 * length. Further tests cover the end-of-path rules, nearest-point queries, banking, degenerate
 * input and allocations during look-ups.
 */
#include <engine/path/VertexPath.h>
#include <engine/path/BezierPath.h>
#include <engine/platform/Log.h>
#include <gtest/gtest.h>

#include <vector>

#include "PathFixtures.h"
#include "testkit/AllocationCounter.h"

using namespace engine;
using pathtest::Near;

namespace {

// Arc length from the start of `path` to the point of the curve nearest `p`, by brute force
// in double precision over the raw cubic formula: an independent reference.
double ReferenceArcLengthTo(const BezierPath& path, Vector3 p) {
  // The running length s grows over all segments, while bestS remembers its value at the nearest
  // point so far. The best distance is kept squared, which is enough for comparing.
  double s = 0, best = 1e30, bestS = 0;
  double px = 0, py = 0, pz = 0;
  bool first = true;
  for (int seg = 0; seg < path.NumSegments(); ++seg) {
    Vector3 c[4];
    path.GetSegment(seg, c);
    const int steps = 100000;
    // A segment starts where the one before it ended, so later segments skip j = 0 and do not
    // visit the joint twice.
    for (int j = first ? 0 : 1; j <= steps; ++j) {
      double t = static_cast<double>(j) / steps, u = 1 - t;
      // The four weights of the cubic always sum to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and
      // 0.125.
      double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
      double x = b0 * c[0].x + b1 * c[1].x + b2 * c[2].x + b3 * c[3].x;
      double y = b0 * c[0].y + b1 * c[1].y + b2 * c[2].y + b3 * c[3].y;
      double z = b0 * c[0].z + b1 * c[1].z + b2 * c[2].z + b3 * c[3].z;
      if (!first) s += std::sqrt((x - px) * (x - px) + (y - py) * (y - py) + (z - pz) * (z - pz));
      first = false;
      px = x, py = y, pz = z;
      double d = (x - p.x) * (x - p.x) + (y - p.y) * (y - p.y) + (z - p.z) * (z - p.z);
      // The strict comparison keeps the earliest place when two are equally near.
      if (d < best) best = d, bestS = s;
    }
  }
  return bestS;
}

}  // namespace

TEST(VertexPath, StraightLineReadsExactPointsAndAnUnrotatedFrame) {
  VertexPath path(BezierPath({{0, 0, 0}, {0, 0, 10}}));
  EXPECT_NEAR(path.Length(), 10.0f, 1e-5f);
  // Distances such as 0.05 and 3.33 fall between samples at the default spacing of 0.1, so
  // interpolation is tested as well.
  for (float d : {0.0f, 0.05f, 3.33f, 9.99f}) {
    EXPECT_TRUE(Near(path.GetPointAtDistance(d), {0, 0, d}, 1e-5f)) << d;
    EXPECT_TRUE(Near(path.GetDirectionAtDistance(d), Vector3::forward(), 1e-5f));
    EXPECT_TRUE(Near(path.GetNormalAtDistance(d), Vector3::up(), 1e-5f));
    EXPECT_TRUE(path.GetRotationAtDistance(d) == Quaternion::identity());
  }
  // Time 0.25 on a 10 m path is 2.5 m.
  EXPECT_TRUE(Near(path.GetPointAtTime(0.25f), {0, 0, 2.5f}, 1e-5f));

  // A climbing diagonal: forward follows the line and up stays as level as it can.
  VertexPath slope(BezierPath({{0, 0, 0}, {3, 4, 0}}));
  // The line is 5 long, so 2.5 is its midpoint (1.5, 2, 0) and its direction is (0.6, 0.8, 0).
  // Taking the part along that direction out of world up leaves (-0.48, 0.36, 0), which normalises
  // to (-0.8, 0.6, 0).
  Quaternion q = slope.GetRotationAtDistance(2.5f);
  EXPECT_TRUE(Near(slope.GetPointAtDistance(2.5f), {1.5f, 2, 0}, 1e-5f));
  EXPECT_TRUE(Near(q * Vector3::forward(), {0.6f, 0.8f, 0}, 1e-5f));
  EXPECT_TRUE(Near(q * Vector3::up(), {-0.8f, 0.6f, 0}, 1e-5f));
}

TEST(VertexPath, QuarterCircleIsReadWithinMillimetresOfTheTrueArc) {
  const float r = 10.0f;
  VertexPath path(pathtest::QuarterCircle(r));
  // The cubic fit lies between the circle and one scaled by (1 + radial error).
  EXPECT_GE(path.Length(), Mathf::PI * r / 2 - 1e-4f);
  // For r = 10 the true arc is about 15.708 and the upper bound about 15.712, before the small
  // float allowance.
  EXPECT_LE(path.Length(), Mathf::PI * r / 2 * (1 + pathtest::kCircleRadialError) + 1e-4f);
  for (float d = 0; d <= path.Length(); d += 0.37f) {
    // Stop keeps a distance at the very end on the end point, where looping would jump back to the
    // start.
    Vector3 p = path.GetPointAtDistance(d, EndOfPathInstruction::Stop);
    float radius = Vector2(p.x, p.z).magnitude();
    EXPECT_GE(radius, r - 0.001f) << d;
    EXPECT_LE(radius, r * (1 + pathtest::kCircleRadialError) + 0.001f) << d;
    // The angle in radians times the radius is the distance along the arc: at d = 5 the point
    // should stand at about 0.5 rad.
    EXPECT_NEAR(std::atan2(p.z, p.x) * r, d, 0.005f) << d;  // distance along the arc
    Vector3 dir = path.GetDirectionAtDistance(d, EndOfPathInstruction::Stop);
    // The cubic fit itself leans up to 1.26e-3 off the true tangent.
    EXPECT_NEAR(Vector3::Dot(dir, Vector3{p.x, 0, p.z}.normalized()), 0.0f, 1.4e-3f) << d;
    EXPECT_TRUE(Near(path.GetNormalAtDistance(d), Vector3::up(), 1e-5f));
  }
}

TEST(VertexPath, DistancesMatchAnIndependentArcLengthOnAnUnevenlyParametrisedCurve) {
  BezierPath bezier = pathtest::SBend();
  VertexPath path(bezier);
  // Anchor 2 is the last one, so the reference length up to it is the length of the whole curve.
  EXPECT_NEAR(path.Length(), ReferenceArcLengthTo(bezier, bezier.GetAnchor(2)), 0.002);
  for (float d : {0.5f, 4.0f, 9.3f, 12.5f, 17.0f, 21.0f, 25.5f}) {
    // A distance beyond the end would wrap round under the default rule and make the comparison
    // below meaningless.
    ASSERT_LT(d, path.Length());
    // Runs the look-up backwards: the reference finds how far along the curve the returned point
    // really lies, which should be the distance asked for.
    EXPECT_NEAR(ReferenceArcLengthTo(bezier, path.GetPointAtDistance(d)), d, 0.003) << d;
  }
}

TEST(VertexPath, EndOfPathInstructionsWrapBounceOrClamp) {
  VertexPath path(BezierPath({{0, 0, 0}, {0, 0, 10}}));
  using E = EndOfPathInstruction;
  // Loop takes the remainder by the length, so -2 gives 8 and 10 gives 0. Reverse repeats every 20
  // m: 12 is 2 m into the way back, giving 8, and 23 is 3 m into the next way out. Stop clamps to
  // 0 and 10.
  struct Case {
    float distance;
    E end;
    float z;
  } cases[] = {
      {12, E::Loop, 2},    {-2, E::Loop, 8},    {23, E::Loop, 3},   {10, E::Loop, 0},
      {12, E::Reverse, 8}, {-2, E::Reverse, 2}, {23, E::Reverse, 3}, {10, E::Reverse, 10},
      {12, E::Stop, 10},   {-2, E::Stop, 0},    {10, E::Stop, 10},   {4, E::Stop, 4},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(path.GetPointAtDistance(c.distance, c.end).z, c.z, 1e-4f)
        << c.distance << " with instruction " << static_cast<int>(c.end);
    // On a 10 m path, a tenth of the distance is the matching time, so 1.2 with Loop also lands at
    // z = 2.
    EXPECT_NEAR(path.GetPointAtTime(c.distance / 10, c.end).z, c.z, 1e-4f);
  }
  // Not-a-number and infinite distances from bad data still land on the path.
  for (E e : {E::Loop, E::Reverse, E::Stop}) {
    for (float bad : {NAN, INFINITY, -INFINITY}) {
      Vector3 p = path.GetPointAtDistance(bad, e);
      // A not-a-number result fails this check too, since both comparisons would be false.
      EXPECT_TRUE(p.z >= 0 && p.z <= 10) << static_cast<int>(e);
    }
  }
}

TEST(VertexPath, ClosedLoopWrapsWithoutASeam) {
  const float r = 5.0f;
  VertexPath path(pathtest::Circle(r));
  EXPECT_TRUE(path.IsClosed());
  // The cubic fit may only lengthen the circle slightly: for r = 5 the allowance is about 0.0088
  // plus 0.001 on a length of 31.416.
  EXPECT_NEAR(path.Length(), 2 * Mathf::PI * r, 2 * Mathf::PI * r * pathtest::kCircleRadialError + 1e-3f);
  const float l = path.Length();
  for (float d : {0.0f, 1.0f, 7.5f}) {
    EXPECT_TRUE(Near(path.GetPointAtDistance(d + l), path.GetPointAtDistance(d), 1e-3f)) << d;
    // Going back two whole laps checks that wrapping handles distances more than one length below
    // zero.
    EXPECT_TRUE(Near(path.GetPointAtDistance(d - 2 * l), path.GetPointAtDistance(d), 1e-3f)) << d;
  }
  // Just either side of the seam the frame has turned only by the arc between them.
  Quaternion before = path.GetRotationAtDistance(l - 0.01f), after = path.GetRotationAtDistance(0.01f);
  // The two readings are 0.02 m apart on a circle of radius 5, which is 0.004 rad or about 0.23
  // degrees.
  EXPECT_NEAR(Quaternion::Angle(before, after), 0.02f / r * Mathf::Rad2Deg, 0.05f);
  EXPECT_TRUE(Near(path.GetPointAtDistance(l - 0.01f), path.GetPointAtDistance(0.01f), 0.021f));
}

TEST(VertexPath, ClosestQueriesFindTheNearestPlaceAlongThePath) {
  VertexPath line(BezierPath({{0, 0, 0}, {0, 0, 10}}));
  struct Case {
    Vector3 query, point;
    float distance;
  } lineCases[] = {
      {{3, 1, 4}, {0, 0, 4}, 4},
      {{0, 0, 15}, {0, 0, 10}, 10},  // past the end: the end
      {{-1, 0, -5}, {0, 0, 0}, 0},
  };
  for (const Case& c : lineCases) {
    EXPECT_TRUE(Near(line.GetClosestPointOnPath(c.query), c.point, 1e-4f));
    EXPECT_NEAR(line.GetClosestDistanceAlongPath(c.query), c.distance, 1e-4f);
    // The line is 10 m long, so time is a tenth of the distance and so is its tolerance.
    EXPECT_NEAR(line.GetClosestTimeOnPath(c.query), c.distance / 10, 1e-5f);
  }

  // Off to the side of a bend, the answer is where the query was pushed from.
  VertexPath bend(pathtest::SBend());
  for (float d : {1.0f, 8.5f, 13.0f, 22.0f}) {
    Quaternion q = bend.GetRotationAtDistance(d);
    for (float side : {-0.5f, 0.5f}) {
      // The offset has no forward part, so the query lies in the plane across the path at d, and d
      // remains the nearest place.
      Vector3 query = bend.GetPointAtDistance(d) + q * Vector3{side, 0.2f, 0};
      EXPECT_NEAR(bend.GetClosestDistanceAlongPath(query), d, 0.002f) << d << " side " << side;
    }
  }
}

TEST(VertexPath, TransformIsAppliedBeforeSamplingSoScaleChangesLength) {
  BezierPath bezier = pathtest::SBend();
  // The scale is the same on all axes, so lengths double evenly and a given time marks the same
  // place on both paths.
  Matrix4x4 m = Matrix4x4::TRS({5, 1, -3}, Quaternion::Euler(0, 90, 20), {2, 2, 2});
  VertexPath local(bezier), world(bezier, {}, m);
  EXPECT_NEAR(world.Length(), 2 * local.Length(), 2e-3f);
  Quaternion rot = Quaternion::Euler(0, 90, 20);
  for (float t : {0.0f, 0.3f, 0.77f, 1.0f}) {
    EXPECT_TRUE(Near(world.GetPointAtTime(t, EndOfPathInstruction::Stop),
                     m.MultiplyPoint(local.GetPointAtTime(t, EndOfPathInstruction::Stop)), 5e-3f))
        << t;
    // The expected frame is the local one turned by the matrix, so its up tilts with the object
    // and does not return to world up. Scale plays no part in it.
    Quaternion expected = rot * local.GetRotationAtTime(t, EndOfPathInstruction::Stop);
    EXPECT_LT(Quaternion::Angle(world.GetRotationAtTime(t, EndOfPathInstruction::Stop), expected), 0.2f) << t;
  }
}

TEST(VertexPath, AnchorAnglesBankThePathUnlessItIsFlat) {
  BezierPath bezier({{0, 0, 0}, {0, 0, 10}});
  // Only the far anchor is set, so the bank grows from 0 to 90 degrees along the path and is 45
  // halfway, where the normal is (-0.707, 0.707, 0).
  bezier.SetAnchorAngle(1, 90);
  VertexPath banked(bezier);
  const float s = std::sqrt(0.5f);
  EXPECT_TRUE(Near(banked.GetNormalAtDistance(0), Vector3::up(), 1e-5f));
  EXPECT_TRUE(Near(banked.GetNormalAtDistance(5), {-s, s, 0}, 1e-3f));
  // Needs Stop, because the default rule would wrap 10 to the start, where the normal is still up.
  EXPECT_TRUE(Near(banked.GetNormalAtDistance(10, EndOfPathInstruction::Stop), Vector3::left(), 1e-4f));
  // The rotation carries the bank: same sense as a Z Euler angle.
  EXPECT_TRUE(banked.GetRotationAtDistance(5) == Quaternion::Euler(0, 0, 45));

  VertexPathSettings flat;
  flat.flat = true;
  VertexPath level(bezier, flat);
  // With the flat setting the same anchor angle has no effect, and the normal halfway is plain up.
  EXPECT_TRUE(Near(level.GetNormalAtDistance(5), Vector3::up(), 1e-5f));
}

TEST(VertexPath, RotationMinimisingNormalsFollowAVerticalLoopWhereUpCannot) {
  // A loop-the-loop in the YZ plane, entered along +Z at the bottom.
  const float r = 4.0f, h = r * pathtest::kCircleHandle;
  // Twelve points on a closed path make four quarter circles round (0, r, 0). The last handle
  // leads back to the first anchor.
  BezierPath loop = BezierPath::FromControlPoints(
      {{0, 0, 0}, {0, 0, h}, {0, r - h, r}, {0, r, r}, {0, r + h, r}, {0, 2 * r, h}, {0, 2 * r, 0},
       {0, 2 * r, -h}, {0, r + h, -r}, {0, r, -r}, {0, r - h, -r}, {0, 0, -h}},
      true);
  VertexPathSettings rmf;
  rmf.normalMode = NormalMode::RotationMinimizing;
  // Both paths share the same curve and differ only in how their normals are found.
  VertexPath carried(loop, rmf), levelled(loop);
  const Vector3 centre{0, r, 0};
  for (float d = 0; d < carried.Length(); d += 0.5f) {
    Vector3 n = carried.GetNormalAtDistance(d);
    Vector3 inward = (centre - carried.GetPointAtDistance(d)).normalized();
    // The normal starts as up, which at the bottom points at the centre. Carried along without
    // twisting, it has to keep pointing there all the way round.
    EXPECT_GT(Vector3::Dot(n, inward), 0.999f) << d;
  }
  // At the top the level frame points up, away from the centre: the rider would be upside down.
  float top = levelled.Length() / 2;
  // By symmetry, half the length is the top of the loop, where the centre lies straight below. A
  // product near -1 means the normal points away from it.
  EXPECT_LT(Vector3::Dot(levelled.GetNormalAtDistance(top), Vector3::down()), -0.99f);
}

TEST(VertexPath, DegenerateInputGivesASafePathAndBadSpacingFallsBack) {
  Log::SetConsoleEcho(false);
  Log::ResetErrorCount();
  // One control point makes no segment, but it still yields a path standing at that point.
  BezierPath single = BezierPath::FromControlPoints({{1, 2, 3}});
  BezierPath coincident({{1, 2, 3}, {1, 2, 3}});
  for (const BezierPath& b : {single, coincident}) {
    VertexPath path(b);
    EXPECT_EQ(path.Length(), 0.0f);
    // With a length of zero there is nothing to wrap or divide by, yet each distance must still
    // give the point, with forward and up as its frame.
    for (float d : {0.0f, 5.0f, -1.0f}) {
      EXPECT_TRUE(Near(path.GetPointAtDistance(d), {1, 2, 3}, 0));
      EXPECT_TRUE(Near(path.GetDirectionAtDistance(d), Vector3::forward(), 1e-6f));
      EXPECT_TRUE(Near(path.GetNormalAtDistance(d), Vector3::up(), 1e-6f));
    }
    EXPECT_TRUE(Near(path.GetClosestPointOnPath({9, 9, 9}), {1, 2, 3}, 0));
    EXPECT_EQ(path.GetClosestTimeOnPath({9, 9, 9}), 0.0f);
  }
  // Paths of no length are accepted quietly. The error counted next comes from the bad spacing
  // alone.
  EXPECT_EQ(Log::ErrorCount(), 0);

  VertexPathSettings bad;
  bad.spacing = -1;
  VertexPath fallback(BezierPath({{0, 0, 0}, {0, 0, 10}}), bad);
  EXPECT_EQ(Log::ErrorCount(), 1);
  // The negative spacing is replaced by 0.1, and the path must then read as usual.
  EXPECT_NEAR(fallback.Spacing(), 0.1f, 1e-6f);
  EXPECT_NEAR(fallback.GetPointAtDistance(7).z, 7, 1e-5f);
  Log::SetConsoleEcho(true);
}

TEST(VertexPath, LookUpsAllocateNothing) {
  VertexPath path(pathtest::SBend());
  float sink = 0;
  // Counting starts after the path is built, so the memory taken for its samples is not included.
  testkit::AllocationCounter allocations(testkit::AllocationCounter::Threads::All);
  // The range runs past both ends: the curve cannot be longer than its control polygon of about 31
  // m, so each rule gets distances to wrap, bounce or clamp.
  for (float d = -5; d < 40; d += 0.3f) {
    for (auto e : {EndOfPathInstruction::Loop, EndOfPathInstruction::Reverse, EndOfPathInstruction::Stop}) {
      // The results are summed and checked at the end, so the look-ups cannot be optimised away as
      // unused.
      sink += path.GetPointAtDistance(d, e).x + path.GetRotationAtDistance(d, e).w;
      sink += path.GetNormalAtDistance(d, e).y + path.GetDirectionAtTime(d / 30, e).z;
    }
    sink += path.GetClosestDistanceAlongPath({d, 0, d});
  }
  EXPECT_EQ(allocations.Count(), 0);
  EXPECT_TRUE(std::isfinite(sink));
}
