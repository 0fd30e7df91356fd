/*
 * Rasterises draw lists on the CPU. Paint walks the commands, rounds each clip rectangle to whole
 * pixels and hands the triangles to FillTriangle, which samples the atlas, multiplies by the
 * vertex colour and blends over the buffer. Pixels stay premultiplied until ColorAt divides the
 * alpha out, for callers and for the PNG. Blending follows list order, so later triangles cover
 * earlier ones.
 */
#include "platform/ui/CpuPainter.h"

#include <algorithm>
#include <cmath>

#include <stb_image_write.h>

namespace platform::ui {

namespace {

struct Texel {
  float r, g, b, a;  // premultiplied, 0..255
};

Texel Sample(const UiAtlas& atlas, int page, Vector2 uv) {
  const float size = static_cast<float>(atlas.PageSize());
  // Texel centres sit at half units, hence the shift. On a 4-texel page u = 0.5 gives x = 1.5, an
  // even blend of texels 1 and 2.
  const float x = uv.x * size - 0.5f;
  const float y = uv.y * size - 0.5f;
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const float fx = x - float(x0);
  const float fy = y - float(y0);
  Texel out{0, 0, 0, 0};
  const float weights[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
  const int dx[4] = {0, 1, 0, 1};
  const int dy[4] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    const PackedColor t = atlas.Texel(page, x0 + dx[i], y0 + dy[i]);
    out.r += weights[i] * t.r;
    out.g += weights[i] * t.g;
    out.b += weights[i] * t.b;
    out.a += weights[i] * t.a;
  }
  return out;
}

// Twice the signed area of a, b, p: positive when p lies left of the line from a to b, with y up.
float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Shared edges are filled once: a pixel centre exactly on an edge belongs to
// the triangle for which it is a top or left edge.
bool TopLeft(Vector2 a, Vector2 b) {
  // Assumes counter-clockwise triangles with y up, where left edges run down and top edges run
  // towards smaller x. Neighbours walk a shared edge in opposite directions, so just one of them
  // claims it.
  const Vector2 e = b - a;
  return (e.y == 0.0f && e.x < 0.0f) || e.y < 0.0f;
}

}  // namespace

// At least one pixel each way keeps the clamps in PremultipliedAt valid.
CpuPainter::CpuPainter(int width, int height)
    : w(std::max(1, width)), h(std::max(1, height)), pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}

void CpuPainter::Clear(const Color& color) {
  const PackedColor c = Premultiply(color);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = c.r;
    pixels[i + 1] = c.g;
    pixels[i + 2] = c.b;
    pixels[i + 3] = c.a;
  }
}

void CpuPainter::Paint(const DrawList& list, UiAtlas& atlas, const Vector2&) {
  for (const DrawCommand& cmd : list.commands) {
    if (cmd.page < 0 || cmd.page >= static_cast<int>(atlas.Pages().size())) continue;
    int x0 = 0, y0 = 0, x1 = w, y1 = h;
    if (cmd.clipped) {
      // Edges round to the nearest pixel: 10.4 becomes 10 and 10.5 becomes 11. Two clips that meet
      // at one coordinate round alike, so they neither overlap nor leave a gap.
      x0 = std::max(x0, static_cast<int>(std::floor(cmd.clip.x + 0.5f)));
      y0 = std::max(y0, static_cast<int>(std::floor(cmd.clip.y + 0.5f)));
      x1 = std::min(x1, static_cast<int>(std::floor(cmd.clip.xMax() + 0.5f)));
      y1 = std::min(y1, static_cast<int>(std::floor(cmd.clip.yMax() + 0.5f)));
    }
    for (uint32_t i = cmd.firstIndex; i + 2 < cmd.firstIndex + cmd.indexCount; i += 3) {
      FillTriangle(list.vertices[list.indices[i]], list.vertices[list.indices[i + 1]],
                   list.vertices[list.indices[i + 2]], atlas, cmd.page, x0, y0, x1, y1);
    }
  }
  // Texels are read straight from the atlas, so this painter has no upload to wait for.
  for (size_t p = 0; p < atlas.Pages().size(); ++p) atlas.MutablePage(static_cast<int>(p)).MarkClean();
}

void CpuPainter::FillTriangle(const DrawVertex& va, const DrawVertex& vb, const DrawVertex& vc, const UiAtlas& atlas,
                              int page, int clipX0, int clipY0, int clipX1, int clipY1) {
  const DrawVertex* a = &va;
  const DrawVertex* b = &vb;
  const DrawVertex* c = &vc;
  float area = Cross(a->position, b->position, c->position);
  // Degenerate triangles would divide by almost zero below.
  if (std::abs(area) < 1e-8f) return;
  // Either winding is accepted: swapping two corners makes the area positive, so points inside
  // have three non-negative edge values.
  if (area < 0.0f) {
    std::swap(b, c);
    area = -area;
  }
  const Vector2 pa = a->position, pb = b->position, pc = c->position;
  const int x0 = std::max(clipX0, static_cast<int>(std::floor(std::min({pa.x, pb.x, pc.x}))));
  const int y0 = std::max(clipY0, static_cast<int>(std::floor(std::min({pa.y, pb.y, pc.y}))));
  const int x1 = std::min(clipX1, static_cast<int>(std::ceil(std::max({pa.x, pb.x, pc.x}))));
  const int y1 = std::min(clipY1, static_cast<int>(std::ceil(std::max({pa.y, pb.y, pc.y}))));
  const bool tlA = TopLeft(pb, pc), tlB = TopLeft(pc, pa), tlC = TopLeft(pa, pb);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Vector2 p{float(x) + 0.5f, float(y) + 0.5f};
      const float wa = Cross(pb, pc, p);
      const float wb = Cross(pc, pa, p);
      const float wc = Cross(pa, pb, p);
      if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
      if ((wa == 0.0f && !tlA) || (wb == 0.0f && !tlB) || (wc == 0.0f && !tlC)) continue;
      // Each edge value weighs the opposite corner; the three add up to the area, so the weights
      // sum to 1.
      const float ka = wa / area, kb = wb / area, kc = wc / area;
      const Vector2 uv = a->uv * ka + b->uv * kb + c->uv * kc;
      auto mix = [&](uint8_t atA, uint8_t atB, uint8_t atC) {
        return (float(atA) * ka + float(atB) * kb + float(atC) * kc) / 255.0f;
      };
      const float cr = mix(a->color.r, b->color.r, c->color.r);
      const float cg = mix(a->color.g, b->color.g, c->color.g);
      const float cb = mix(a->color.b, b->color.b, c->color.b);
      const float ca = mix(a->color.a, b->color.a, c->color.a);
      const Texel t = Sample(atlas, page, uv);
      // The colour channels are not multiplied by the vertex alpha, so vertex colours have to
      // arrive premultiplied.
      const float sr = t.r * cr, sg = t.g * cg, sb = t.b * cb, sa = t.a * ca;
      uint8_t* d = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      // Premultiplied source-over: a source of 100 with alpha 127.5 over 200 keeps half of the 200
      // and gives 200.
      const float keep = 1.0f - sa / 255.0f;
      d[0] = static_cast<uint8_t>(std::clamp(sr + float(d[0]) * keep + 0.5f, 0.0f, 255.0f));
      d[1] = static_cast<uint8_t>(std::clamp(sg + float(d[1]) * keep + 0.5f, 0.0f, 255.0f));
      d[2] = static_cast<uint8_t>(std::clamp(sb + float(d[2]) * keep + 0.5f, 0.0f, 255.0f));
      d[3] = static_cast<uint8_t>(std::clamp(sa + float(d[3]) * keep + 0.5f, 0.0f, 255.0f));
    }
  }
}

PackedColor CpuPainter::PremultipliedAt(int x, int y) const {
  x = std::clamp(x, 0, w - 1);
  y = std::clamp(y, 0, h - 1);
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

Color CpuPainter::ColorAt(int x, int y) const {
  const PackedColor p = PremultipliedAt(x, y);
  // A fully transparent pixel has no colour to recover, and its alpha cannot be divided by.
  if (p.a == 0) return {0.0f, 0.0f, 0.0f, 0.0f};
  const float a = float(p.a) / 255.0f;
  // Stored red 64 at alpha 128 gives 0.251 / 0.502 = 0.5.
  return {float(p.r) / 255.0f / a, float(p.g) / 255.0f / a, float(p.b) / 255.0f / a, a};
}

bool CpuPainter::TryWritePng(const std::string& path, std::string& error) const {
  std::vector<uint8_t> rows(pixels.size());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Color c = ColorAt(x, y);
      // PNG rows run from the top, the buffer from the bottom: with h = 4, row 0 lands in row 3.
      uint8_t* d = &rows[(static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      d[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
      d[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
      d[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
      d[3] = static_cast<uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  }
  if (stbi_write_png(path.c_str(), w, h, 4, rows.data(), w * 4) == 0) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace platform::ui
