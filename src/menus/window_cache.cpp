/*
 * begin and end wrap one recorded drawing, keep turns what was recorded into parts captured in one
 * image, and replay copies those parts back where they were drawn.
 */
#include "menus/window_cache.h"

WindowCache::~WindowCache() { kit::deleteGraph(image_); }

bool WindowCache::replay() {
  // With no parts there is nothing to copy, which counts as a replay; otherwise the image must
  // still exist.
  replayed_ = parts_.empty() || kit::isGraph(image_);
  if (!replayed_) return false;
  for (const kit::Rect& r : parts_) {
    // Each part is cut from the image at its offset inside the box uniting all parts.
    kit::drawGraphPart(r.x1, r.y1, {r.x1 - box_.x1, r.y1 - box_.y1, r.x2 - box_.x1, r.y2 - box_.y1},
                       image_, false);
  }
  for (const kit::Rect& m : marks_) noteVoicingMark(m);
  return true;
}

void WindowCache::begin() {
  areas_.clear();
  kit::beginDrawRecord(areas_);
}

bool WindowCache::end() {
  const bool recorded = kit::endDrawRecord();
  return recorded && keep();
}

bool WindowCache::keep() {
  parts_.clear();
  box_ = {};
  for (const kit::DrawnArea& a : areas_) {
    bool inside = false;
    // An area inside a part already kept adds nothing.
    for (const kit::Rect& p : parts_) {
      if (p.contains(a.rect)) {
        inside = true;
        break;
      }
    }
    if (inside) continue;
    // Drawn over what lay there, and not over a part of the window itself.
    if (!a.whole) return false;
    parts_.push_back(a.rect);
    box_ = kit::unite(box_, a.rect);
  }
  if (parts_.empty()) return true;
  const int w = box_.x2 - box_.x1, h = box_.y2 - box_.y1;
  int iw = 0, ih = 0;
  // The image is made again only when it is missing or its size differs from the box.
  if (!kit::getGraphSize(image_, iw, ih) || iw != w || ih != h) {
    kit::deleteGraph(image_);
    image_ = kit::makeGraph(w, h);
  }
  return kit::captureDrawTarget(box_.x1, box_.y1, box_.x2, box_.y2, image_) == 0;
}
