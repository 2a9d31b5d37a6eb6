/*
 * Holds the GLSL sources for three programs: lit meshes, a sky gradient and instanced quads. The
 * mesh program has two interchangeable vertex stages, rigid and animated, which share one block of
 * inputs and outputs so that either links with the same fragment stage. Attribute locations are
 * fixed in the text, so the vertex array set-up must use the same numbers. The sky takes no
 * attributes at all.
 */
#include "Shaders.h"

#include <string>

namespace engine::shaders {

namespace {

// What both vertex stages of the mesh program share: the mesh's and the instance's
// attributes, the outputs the fragment stage reads, and the world-space emit.
const std::string kMeshVertexCommon = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_world0;
layout(location = 4) in vec4 a_world1;
layout(location = 5) in vec4 a_world2;
layout(location = 6) in vec4 a_world3;
layout(location = 7) in vec4 a_color;
uniform mat4 u_viewProj;
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
flat out vec4 v_color;
void Emit(mat4 world, vec3 position, vec3 normal) {
  vec4 p = world * vec4(position, 1.0);
  // The cofactor matrix is the inverse transpose up to det(M): exact under non-uniform
  // scale and far cheaper than inverse() per vertex; the sign keeps mirrored props lit.
  mat3 m = mat3(world);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  float det = dot(m[0], cross(m[1], m[2]));
  v_normal = cofactor * normal * sign(det);
  v_worldPos = p.xyz;
  gl_Position = u_viewProj * p;
}
)";

// The four a_world attributes are the columns of the world matrix, so a translation sits in
// a_world3.xyz.
const std::string kMeshVertexSource = kMeshVertexCommon + R"(
void main() {
  v_color = a_color;
  v_uv = a_uv;
  Emit(mat4(a_world0, a_world1, a_world2, a_world3), a_position, a_normal);
}
)";

// The mesh program's vertex stage for baked-animation figures: each vertex follows its
// bone (uv.x), whose pose is read from the figure's pose texture at two frames and blended.
const std::string kAnimatedVertexSource = kMeshVertexCommon + R"(
layout(location = 8) in vec4 a_pose;  // frame A, frame B, blend
uniform highp sampler2D u_poses;
mat4 BonePose(int bone, int frame) {
  ivec2 at = ivec2(bone * 3, frame);
  vec4 r0 = texelFetch(u_poses, at, 0);
  vec4 r1 = texelFetch(u_poses, at + ivec2(1, 0), 0);
  vec4 r2 = texelFetch(u_poses, at + ivec2(2, 0), 0);
  return transpose(mat4(r0, r1, r2, vec4(0.0, 0.0, 0.0, 1.0)));
}
void main() {
  v_color = a_color;
  v_uv = vec2(0.5);
  int bone = int(a_uv.x + 0.5);
  mat4 pose = BonePose(bone, int(a_pose.x)) * (1.0 - a_pose.z) + BonePose(bone, int(a_pose.y)) * a_pose.z;
  Emit(mat4(a_world0, a_world1, a_world2, a_world3) * pose, a_position, a_normal);
}
)";

}  // namespace

// Read only by the renderer's set-up, long after static initialisation.
const char* const kMeshVertex = kMeshVertexSource.c_str();
// Must stay below the string it points into, since statics in one file are initialised in order.
// In the pose texture a row is a frame and a bone takes three texels: bone 2 at frame 5 reads
// (6,5), (7,5) and (8,5). Those texels are matrix rows while mat4 takes columns, hence the
// transpose. A blend of 0.25 weighs frame A by 0.75 and frame B by 0.25. As a_uv.x carries the
// bone number, v_uv is a constant, and adding 0.5 before the cast rounds that number to the
// nearest integer.
const char* const kAnimatedVertex = kAnimatedVertexSource.c_str();

// In the fog step, keep is the share of surface colour that survives: with u_fogRange (10, 30), a
// distance of 25 gives (30 - 25) / 20 = 0.25, so three quarters is fog. The 1e-4 floor avoids
// dividing by zero when both ends are equal. Fog also applies to unlit surfaces. Alpha is forced
// to 1 unless u_transparent is set.
const char* const kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
flat in vec4 v_color;  // the material's colour, per instance: looks that differ only in it share a batch
uniform sampler2D u_texture;
uniform int u_flat;
uniform int u_unlit;
uniform int u_fog;
uniform int u_transparent;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_cameraPos;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;
uniform vec2 u_uvOffset;
out vec4 o_color;
void main() {
  vec4 base = v_color * texture(u_texture, v_uv + u_uvOffset);
  vec3 rgb = base.rgb;
  if (u_unlit == 0) {
    vec3 n;
    if (u_flat != 0) {
      // The triangle's own normal from screen-space derivatives, turned to face the camera.
      n = normalize(cross(dFdx(v_worldPos), dFdy(v_worldPos)));
      if (dot(n, u_cameraPos - v_worldPos) < 0.0) n = -n;
    } else {
      n = normalize(v_normal);
      if (!gl_FrontFacing) n = -n;
    }
    rgb *= u_ambient + u_lightColor * max(dot(n, u_toLight), 0.0);
  }
  if (u_fog != 0) {
    float d = distance(v_worldPos, u_cameraPos);
    float keep = clamp((u_fogRange.y - d) / max(u_fogRange.y - u_fogRange.x, 1e-4), 0.0, 1.0);
    rgb = mix(u_fogColor, rgb, keep);
  }
  o_color = vec4(rgb, u_transparent != 0 ? base.a : 1.0);
}
)";

// Draw with three vertices: IDs 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), whose overhang is
// clipped away. v_height is 0, 0 and 2 there, which runs from 0 to 1 between the bottom and top of
// the viewport.
const char* const kSkyVertex = R"(#version 300 es
out float v_height;
void main() {
  // One triangle that covers the screen; no vertex buffer needed.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_height = p.y * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in float v_height;
uniform vec4 u_top;
uniform vec4 u_bottom;
out vec4 o_color;
void main() { o_color = mix(u_bottom, u_top, clamp(v_height, 0.0, 1.0)); }
)";

// The origin is where corner (0,0) lands, and the axes carry both size and direction, so a quad
// can face any way. i_uv is an offset plus an extent: (0.5, 0, 0.25, 1) at corner (1,1) gives
// (0.75, 1).
const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec3 i_origin;
layout(location = 2) in vec3 i_axisX;
layout(location = 3) in vec3 i_axisY;
layout(location = 4) in vec4 i_uv;
layout(location = 5) in vec4 i_color;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
void main() {
  vec3 p = i_origin + i_axisX * a_corner.x + i_axisY * a_corner.y;
  v_uv = i_uv.xy + i_uv.zw * a_corner;
  v_color = i_color;
  gl_Position = u_viewProj * vec4(p, 1.0);
}
)";

// Neither light nor fog is applied, and alpha passes through for blending. A plain coloured quad
// needs a white texture bound, since the two are multiplied.
const char* const kQuadFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = v_color * texture(u_texture, v_uv); }
)";

}  // namespace engine::shaders
