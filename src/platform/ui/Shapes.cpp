/*
 * Draws simple white shapes from formulas into the UI atlas. Each getter makes its sprite on first
 * request and hands back the same one later; the pixels come afterwards, when the sprite's
 * makeLevels runs and Draw asks the coverage function for a value per pixel. Those callbacks hold
 * a pointer to this object, so the destructor clears them on the sprites it keeps. Edge turns a
 * signed distance in pixels, negative inside a shape, into a border one pixel soft.
 */
#include "platform/ui/Shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::ui {

namespace {

// Coverage of a pixel whose centre lies `distance` pixels outside a shape.
float Edge(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  // Projects p onto the segment, clamped to its ends; a and b must differ, or this divides by
  // zero.
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

// Signed distance to a convex polygon given counter-clockwise.
float PolygonDistance(Vector2 p, const std::vector<Vector2>& v) {
  float d = 1e9f;
  bool inside = true;
  for (size_t i = 0; i < v.size(); ++i) {
    const Vector2 a = v[i];
    const Vector2 b = v[(i + 1) % v.size()];
    d = std::min(d, SegmentDistance(p, a, b));
    const Vector2 e = b - a;
    // Negative means p lies right of this edge, so outside; with clockwise points the sign would
    // flip.
    if (e.x * (p.y - a.y) - e.y * (p.x - a.x) < 0.0f) inside = false;
  }
  return inside ? -d : d;
}

}  // namespace

Shapes::~Shapes() {
  // A sprite may outlive the atlas it would be drawn into: it stays empty.
  for (const SpritePtr* sprite : {&white, &circle, &roundedRect, &arrow, &glow}) {
    if (*sprite != nullptr) (*sprite)->makeLevels = nullptr;
  }
  for (auto& [key, ring] : rings) {
    if (ring != nullptr) ring->makeLevels = nullptr;
  }
}

SpritePtr Shapes::Make(const char* name, int width, int height, Coverage coverage, Vector4 border) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->border = border;
  sprite->makeLevels = [this, width, height, coverage = std::move(coverage)](Sprite& made) {
    Draw(made, width, height, coverage);
  };
  return sprite;
}

void Shapes::Draw(Sprite& sprite, int width, int height, const Coverage& coverage) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float a = std::clamp(coverage(float(x) + 0.5f, float(y) + 0.5f), 0.0f, 1.0f);
      const auto v = static_cast<uint8_t>(a * 255.0f + 0.5f);
      uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
      p[0] = p[1] = p[2] = p[3] = v;  // white, premultiplied
    }
  }
  const UiAtlas::Placement placement = atlas.Add(width, height, pixels.data());
  // A failed placement leaves the sprite without a level, which White's callback checks for.
  if (placement.ok()) sprite.levels.push_back(atlas.LevelOf(placement));
}

const SpritePtr& Shapes::White() {
  if (!white) {
    auto sprite = std::const_pointer_cast<Sprite>(Make("White", 4, 4, [](float, float) { return 1.0f; }));
    // Replaces the callback from Make, whose level would span the whole square.
    sprite->makeLevels = [this](Sprite& made) {
      Draw(made, 4, 4, [](float, float) { return 1.0f; });
      // Sample the middle only, where filtering sees white on every side.
      if (!made.levels.empty()) {
        SpriteLevel& l = made.levels.front();
        const Vector2 mid = (l.uvMin + l.uvMax) * 0.5f;
        l.uvMin = l.uvMax = mid;
      }
    };
    white = sprite;
  }
  return white;
}

const SpritePtr& Shapes::Circle() {
  if (!circle) {
    circle = Make("Circle", 128, 128, [](float x, float y) {
      // Radius 63 in a half-width of 64 leaves a pixel for the soft edge.
      return Edge(glm::length(Vector2{x, y} - 64.0f) - 63.0f);
    });
  }
  return circle;
}

const SpritePtr& Shapes::RoundedRect() {
  if (!roundedRect) {
    const float r = RoundedRectRadius;
    // Two borders of r + 1 fill the side exactly, so each corner piece holds its whole arc.
    const int size = static_cast<int>(r) * 2 + 2;
    const float half = float(size) * 0.5f;
    roundedRect = Make(
        "RoundedRect", size, size,
        [=](float x, float y) {
          // Distance to a rounded box that fills the picture.
          const Vector2 q = glm::abs(Vector2{x, y} - half) - (half - r);
          const float d = glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
          return Edge(d);
        },
        Vector4{r + 1.0f});
  }
  return roundedRect;
}

const SpritePtr& Shapes::Ring(float thickness) {
  // Thickness is a fraction of the radius, in steps of 1/32, so close values share a sprite: 0.25
  // and 0.26 both give key 8 and an inner radius of 47.25. Key 32 leaves no hole.
  const int key = std::clamp(static_cast<int>(std::lround(thickness * 32.0f)), 1, 32);
  SpritePtr& ring = rings[key];
  if (!ring) {
    const float inner = 63.0f * (1.0f - float(key) / 32.0f);
    ring = Make("Ring", 128, 128, [inner](float x, float y) {
      const float d = glm::length(Vector2{x, y} - 64.0f);
      return std::min(Edge(d - 63.0f), inner > 0.0f ? Edge(inner - d) : 1.0f);
    });
  }
  return ring;
}

const SpritePtr& Shapes::Arrow() {
  if (!arrow) {
    const std::vector<Vector2> head = {{12, 64}, {116, 64}, {64, 122}};
    // The shaft reaches 6 pixels into the head; if they just met, the shared edge would be drawn
    // at half coverage.
    const std::vector<Vector2> shaft = {{44, 6}, {84, 6}, {84, 70}, {44, 70}};
    arrow = Make("Arrow", 128, 128, [=](float x, float y) {
      const Vector2 p{x, y};
      return Edge(std::min(PolygonDistance(p, head), PolygonDistance(p, shaft)));
    });
  }
  return arrow;
}

const SpritePtr& Shapes::Glow() {
  if (!glow) {
    glow = Make("Glow", 128, 128, [](float x, float y) {
      // Squaring softens the fade: halfway out the coverage is 0.25 rather than 0.5.
      const float t = std::clamp(1.0f - glm::length(Vector2{x, y} - 64.0f) / 64.0f, 0.0f, 1.0f);
      return t * t;
    });
  }
  return glow;
}

}  // namespace platform::ui
