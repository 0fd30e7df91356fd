#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/Sprite.h"
#include "platform/ui/UiTypes.h"

namespace platform::ui {

// Pixel pages holding every glyph, icon and shape of the UI, premultiplied
// RGBA8 with the bottom row first. Pictures are packed on shelves with a
// transparent gutter so filtering never bleeds between neighbours; a full
// page opens the next one. Painters upload what changed since they last saw
// a page (its version and dirty rectangle).
class UiAtlas {
 public:
  struct Page {
    int size = 0;
    std::vector<uint8_t> rgba;
    uint32_t version = 0;  // bumps on every change
    // Pixels changed since MarkClean: [x0, x1) × [y0, y1).
    int dirtyX0 = 0, dirtyY0 = 0, dirtyX1 = 0, dirtyY1 = 0;

    bool IsDirty() const { return dirtyX1 > dirtyX0 && dirtyY1 > dirtyY0; }
    void MarkClean() { dirtyX0 = dirtyY0 = dirtyX1 = dirtyY1 = 0; }
  };
  struct Placement {
    int page = -1;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool ok() const { return page >= 0; }
  };

  explicit UiAtlas(int pageSize = 1024, int maxPages = 8);

  // Copies a premultiplied RGBA picture (`rows` bottom row first) into the
  // atlas. Fails (ok() false) when it is larger than a page or every page is full.
  Placement Add(int width, int height, const uint8_t* rgba);
  SpriteLevel LevelOf(const Placement& placement) const;

  const std::vector<Page>& Pages() const { return pages; }
  Page& MutablePage(int index) { return pages[static_cast<size_t>(index)]; }
  int PageSize() const { return pageSize; }
  // Premultiplied texel of a page, clamped to its edges.
  PackedColor Texel(int page, int x, int y) const;

 private:
  struct Shelf {
    int y;
    int height;
    int nextX;
  };
  struct PageShelves {
    std::vector<Shelf> shelves;
    int nextY = 0;
  };
  bool TryPlace(size_t page, int width, int height, int& x, int& y);

  int pageSize;
  int maxPages;
  std::vector<Page> pages;
  std::vector<PageShelves> packing;
};

}  // namespace platform::ui
