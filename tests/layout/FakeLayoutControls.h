// SPDX-License-Identifier: MIT
#pragma once
// An in-memory control tree standing in for the palette form's widgets.

#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "layout/LayoutControls.h"

namespace tesmo::testing {

struct FakeControl {
  std::string name;
  int tag = 0;
  bool isForm = false;
  bool visible = true;
  LayoutBounds bounds;  // for the form, its outer frame
  int clientWidth = 0;
  int clientHeight = 0;
  // Not owned: these point into the deque of FakeLayoutControls, in the order the controls were
  // added.
  std::vector<FakeControl*> children;
  // Every client size the form was given, in order: one per applied layout.
  std::vector<std::pair<int, int>> clientSizes;
  // Every x a control was given, in order.
  std::vector<int> lefts;
  int repaints = 0;
};

class FakeLayoutControls final : public ILayoutControls {
 public:
  // A control added without a parent is a root and appears in no children list. The returned
  // reference stays valid through later calls, so its address may be kept.
  FakeControl& Add(std::string name, int tag, LayoutBounds bounds, bool visible = true,
                   FakeControl* parent = nullptr) {
    FakeControl& c = controls_.emplace_back();
    c.name = std::move(name);
    c.tag = tag;
    c.bounds = bounds;
    c.visible = visible;
    if (parent != nullptr) parent->children.push_back(&c);
    return c;
  }

  // The reference must have been made from a FakeControl pointer, as the cast checks nothing.
  static FakeControl& Of(LayoutControlRef ref) { return *static_cast<FakeControl*>(ref); }

  int Tag(LayoutControlRef c) const override { return Of(c).tag; }
  void SetTag(LayoutControlRef c, int tag) override { Of(c).tag = tag; }
  bool IsForm(LayoutControlRef c) const override { return Of(c).isForm; }
  bool Visible(LayoutControlRef c) const override { return Of(c).visible; }
  void SetVisible(LayoutControlRef c, bool visible) override { Of(c).visible = visible; }
  LayoutBounds Bounds(LayoutControlRef c) const override { return Of(c).bounds; }
  void SetBounds(LayoutControlRef c, const LayoutBounds& b) override {
    Of(c).bounds = b;
    Of(c).lefts.push_back(b.left);
  }
  // Leaves bounds alone, so the form's outer frame keeps its old size while the client size
  // changes.
  void SetClientSize(LayoutControlRef form, int width, int height) override {
    FakeControl& f = Of(form);
    f.clientWidth = width;
    f.clientHeight = height;
    f.clientSizes.emplace_back(width, height);
  }
  std::vector<LayoutControlRef> Children(LayoutControlRef parent) const override {
    return {Of(parent).children.begin(), Of(parent).children.end()};
  }
  // The first control added wins when tags repeat: in DesignForm tag 0 gives Panel2, not Panel3 or
  // Label1. An unknown tag throws, which ends the test there.
  FakeControl& ByTag(int tag) {
    for (FakeControl& c : controls_) {
      if (c.tag == tag) return c;
    }
    throw std::out_of_range("no control with tag " + std::to_string(tag));
  }
  // Geometry, visibility and tags survive, so the next step starts from the current layout.
  void ClearHistory() {
    for (FakeControl& c : controls_) {
      c.clientSizes.clear();
      c.lefts.clear();
      c.repaints = 0;
    }
  }
  void RepaintNow(LayoutControlRef c) override { ++Of(c).repaints; }

 private:
  std::deque<FakeControl> controls_;  // stable addresses for the children lists
};

// The palette form at its design geometry: its tagged controls, a few untagged ones between
// them, and the choice box's two images.
struct DesignForm {
  FakeLayoutControls controls;
  FakeControl* form = nullptr;
  FakeControl* choiceBox = nullptr;

  DesignForm() {
    form = &controls.Add("PaletteForm", 1000, {100, 80, 638, 624});
    form->isForm = true;
    form->clientWidth = 622;
    form->clientHeight = 585;
    FakeControl* f = form;
    // The order of these calls fixes the order in which Children reports the controls, and the
    // choice box has to exist before its images can name it as parent.
    controls.Add("BmpList", 300, {6, 8, 127, 289}, true, f);
    controls.Add("PalList", 3, {140, 54, 339, 243}, true, f);
    choiceBox = &controls.Add("GroupBox1", 100, {72, 302, 345, 65}, true, f);
    controls.Add("ToolBar4", 7, {486, 6, 110, 44}, true, f);
    controls.Add("ToolzReBar", 200, {486, 52, 127, 395}, true, f);
    controls.Add("Panel2", 0, {700, 10, 339, 71}, true, f);
    controls.Add("TagLabel1", 1001, {136, 236, 53, 17}, false, f);
    controls.Add("TagLabel2", 1002, {6, 300, 53, 17}, false, f);
    controls.Add("ToolBar1", 2, {418, 307, 61, 60}, true, f);
    controls.Add("ToolBar2", 1, {6, 307, 61, 60}, true, f);
    controls.Add("Panel3", 0, {700, 90, 337, 75}, true, f);
    controls.Add("Ench1GroupBox", 500, {4, 374, 129, 209}, true, f);
    controls.Add("ToolzOptBar", 700, {138, 374, 343, 105}, true, f);
    controls.Add("Image1", 101, {7, 13, 331, 48}, true, choiceBox);
    controls.Add("Label1", 0, {8, 0, 40, 13}, true, choiceBox);
    controls.Add("Image2", 102, {8, 44, 331, 50}, false, choiceBox);
  }
};

}  // namespace tesmo::testing
