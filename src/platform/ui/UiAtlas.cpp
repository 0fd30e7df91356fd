/*
 * Packs pictures into square pixel pages and records which pixels changed. Add asks TryPlace for
 * room page by page, opens a new page when none has any, copies the rows and widens the dirty
 * rectangle; LevelOf then turns the placement into texture coordinates. Space is never given back.
 */
#include "platform/ui/UiAtlas.h"

#include <algorithm>
#include <cstring>

namespace platform::ui {

namespace {
constexpr int Gutter = 2;
}

UiAtlas::UiAtlas(int size, int pages) : pageSize(size), maxPages(pages) {}

bool UiAtlas::TryPlace(size_t page, int width, int height, int& x, int& y) {
  PageShelves& p = packing[page];
  const int w = width + Gutter;
  const int h = height + Gutter;
  // The lowest shelf that is tall enough without wasting more than half of it.
  for (Shelf& s : p.shelves) {
    // A picture 20 pixels tall opens a shelf of 22, which then takes pictures from 9 to 20 tall.
    // The first match in opening order wins.
    if (h <= s.height && h * 2 >= s.height && s.nextX + w <= pageSize) {
      x = s.nextX;
      y = s.y;
      s.nextX += w;
      return true;
    }
  }
  if (p.nextY + h > pageSize || w > pageSize) return false;
  p.shelves.push_back({p.nextY, h, w});
  x = 0;
  y = p.nextY;
  p.nextY += h;
  return true;
}

UiAtlas::Placement UiAtlas::Add(int width, int height, const uint8_t* rgba) {
  if (width <= 0 || height <= 0 || width + Gutter > pageSize || height + Gutter > pageSize) return {};
  int x = 0;
  int y = 0;
  size_t page = 0;
  for (; page < pages.size(); ++page) {
    if (TryPlace(page, width, height, x, y)) break;
  }
  if (page == pages.size()) {
    if (static_cast<int>(pages.size()) >= maxPages) return {};
    Page fresh;
    fresh.size = pageSize;
    fresh.rgba.assign(static_cast<size_t>(pageSize) * static_cast<size_t>(pageSize) * 4, 0);
    pages.push_back(std::move(fresh));
    packing.emplace_back();
    // The size test at the top already ensured that the picture fits an empty page.
    if (!TryPlace(page, width, height, x, y)) return {};
  }
  // Keep a clear gutter on the far sides too: the picture starts one pixel in.
  x += 1;
  y += 1;
  Page& target = pages[page];
  for (int row = 0; row < height; ++row) {
    std::memcpy(
        &target.rgba[(static_cast<size_t>(y + row) * static_cast<size_t>(pageSize) + static_cast<size_t>(x)) * 4],
        rgba + static_cast<size_t>(row) * static_cast<size_t>(width) * 4, static_cast<size_t>(width) * 4);
  }
  // A clean rectangle is all zeros, so merging with it would stretch the dirty area to the page
  // corner; it is replaced instead.
  if (target.IsDirty()) {
    target.dirtyX0 = std::min(target.dirtyX0, x);
    target.dirtyY0 = std::min(target.dirtyY0, y);
    target.dirtyX1 = std::max(target.dirtyX1, x + width);
    target.dirtyY1 = std::max(target.dirtyY1, y + height);
  } else {
    target.dirtyX0 = x;
    target.dirtyY0 = y;
    target.dirtyX1 = x + width;
    target.dirtyY1 = y + height;
  }
  ++target.version;
  return {static_cast<int>(page), x, y, width, height};
}

SpriteLevel UiAtlas::LevelOf(const Placement& p) const {
  // The gutter is left out of the coordinates: on a page of 1024, a picture at x 256 and 128 wide
  // spans 0.25 to 0.375.
  const float s = static_cast<float>(pageSize);
  return {p.page,
          {float(p.x) / s, float(p.y) / s},
          {float(p.x + p.width) / s, float(p.y + p.height) / s},
          {float(p.width), float(p.height)}};
}

PackedColor UiAtlas::Texel(int page, int x, int y) const {
  // Only x and y are clamped; the page index must be valid.
  const Page& p = pages[static_cast<size_t>(page)];
  x = std::clamp(x, 0, p.size - 1);
  y = std::clamp(y, 0, p.size - 1);
  const uint8_t* t = &p.rgba[(static_cast<size_t>(y) * static_cast<size_t>(p.size) + static_cast<size_t>(x)) * 4];
  return {t[0], t[1], t[2], t[3]};
}

}  // namespace platform::ui
