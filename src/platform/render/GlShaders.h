/*
 * Holds the GLSL text of three programs: instanced meshes, ground shadows and camera-facing
 * particles. Attribute locations must agree with the vertex arrays set up in GlRenderBackend, and
 * uniform names with the strings it looks up, since GL silently ignores a value set on an unknown
 * name. The sources carry no version line because GlProgram puts one in front.
 */
#pragma once

// Shader sources of the GL renderer, in the common subset of GLSL 3.30 core
// and GLSL ES 3.00 (explicit attribute locations, no interface blocks).
namespace platform::shaders {

// The inverse transpose keeps normals at right angles to surfaces under uneven scale: doubling x
// turns (1, 1, 0) into (0.5, 1, 0). The length is restored in the fragment shader.
inline constexpr const char* MeshVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// Lights in linear space and encodes at the end, so with uUnlit at 1 the original colour comes
// back. The wrapped diffuse still gives 0.2 where the light grazes the surface and reaches 0 at a
// dot product of -0.25.
inline constexpr const char* MeshFragment = R"(
precision mediump float;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uViewForward;
uniform float uUnlit;
layout(location = 0) out vec4 oColor;
void main() {
  vec3 base = pow(vColor.rgb, vec3(2.2));
  vec3 n = normalize(vNormal);
  // Wrapped diffuse keeps the shade side soft, as painted toys look.
  float diffuse = clamp((dot(n, uToLight) + 0.25) / 1.25, 0.0, 1.0);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  float rim = pow(1.0 - clamp(dot(n, -uViewForward), 0.0, 1.0), 4.0) * 0.18;
  vec3 lit = base * (ambient + uLightColor * diffuse) + vec3(rim) * base;
  vec3 color = mix(lit, base, uUnlit);
  oColor = vec4(pow(color, vec3(1.0 / 2.2)), vColor.a);
}
)";

// Corners run from -1 to 1, so w is a radius and the quad lies flat in the xz plane.
inline constexpr const char* ShadowVertex = R"(
precision highp float;
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPlacement;  // xyz centre on the ground, w radius
layout(location = 2) in float aStrength;
uniform mat4 uViewProjection;
out vec2 vCorner;
out float vStrength;
void main() {
  vCorner = aCorner;
  vStrength = aStrength;
  vec3 world = aPlacement.xyz + vec3(aCorner.x, 0.0, aCorner.y) * aPlacement.w;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Full strength up to 0.15 of the radius, half at 0.575 and none from 1 on, which cuts off the
// quad's corners.
inline constexpr const char* ShadowFragment = R"(
precision mediump float;
in vec2 vCorner;
in float vStrength;
uniform vec3 uShadowColor;
layout(location = 0) out vec4 oColor;
void main() {
  float d = length(vCorner);
  float a = vStrength * (1.0 - smoothstep(0.15, 1.0, d));
  if (a <= 0.003) discard;
  oColor = vec4(uShadowColor, a);
}
)";

// Here w is the full width, hence the half. vCorner stays unrotated, as the round mask looks the
// same at any angle.
inline constexpr const char* ParticleVertex = R"(
precision highp float;
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPlacement;  // xyz centre, w size
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aRotationDisc;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
out float vDisc;
void main() {
  float c = cos(aRotationDisc.x);
  float s = sin(aRotationDisc.x);
  vec2 r = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y);
  vec3 world = aPlacement.xyz + (uCameraRight * r.x + uCameraUp * r.y) * (aPlacement.w * 0.5);
  vCorner = aCorner;
  vColor = aColor;
  vDisc = aRotationDisc.y;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// vDisc at 0 keeps the whole square; at 1 it fades the quad to a circle between 0.84 and 1.
inline constexpr const char* ParticleFragment = R"(
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
in float vDisc;
layout(location = 0) out vec4 oColor;
void main() {
  float edge = 1.0 - smoothstep(0.84, 1.0, length(vCorner));
  float a = vColor.a * mix(1.0, edge, vDisc);
  if (a <= 0.003) discard;
  oColor = vec4(vColor.rgb, a);
}
)";

}  // namespace platform::shaders
