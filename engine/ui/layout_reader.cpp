#include "engine/ui/layout_reader.h"

#include "engine/assets/file_utils.h"
#include "engine/base/log.h"
#include "engine/ui/animation.h"
#include "engine/ui/animation_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/list_view.h"

namespace zen::ui {
namespace {

Widget* make(const WidgetDesc& d) {
    Widget* w = nullptr;
    switch (d.kind) {
        case WidgetKind::Layout:
            w = autoreleased<Widget>();
            break;
        case WidgetKind::Button:
            w = Button::create(d.frame, d.pressedFrame);
            break;
        case WidgetKind::Image:
            w = Image::create(d.frame);
            break;
        case WidgetKind::Label:
            w = Label::create(d.text, d.font);
            break;
        case WidgetKind::ListView: {
            ListView* v = ListView::create(d.size);
            v->setItemSpacing(d.itemSpacing);
            w = v;
            break;
        }
    }
    w->setName(d.name);
    w->setAnchorPoint(d.anchor);
    // A label's size is its text's; the others take the file's when given.
    if (d.kind != WidgetKind::Label &&
        (d.size.width > 0 || d.size.height > 0 || d.kind == WidgetKind::Layout))
        w->setContentSize(d.size);
    w->setPosition(d.position);
    w->setScale(d.scale.x, d.scale.y);
    w->setVisible(d.visible);
    w->setOpacity(d.opacity);
    if (d.touchEnabled) w->setTouchEnabled(*d.touchEnabled);
    for (const WidgetDesc& c : d.children) w->addChild(make(c), c.zOrder);
    return w;
}

// findWidget looks at descendants only, so the root's own name is tested first. Null when neither
// finds the name.
Node* findByName(Widget* root, const std::string& name) {
    if (root->name() == name) return root;
    return root->findWidget(name);
}

}  // namespace

Widget* buildLayout(const LayoutDesc& layout) {
    Widget* root = make(layout.root);
    for (const AnimationDesc& a : layout.animations) {
        std::vector<Animation::Track> tracks;
        for (const TrackDesc& t : a.tracks)
            tracks.push_back({findByName(root, t.widget), t.property, t.keys});
        Ref<Animation> anim = make<Animation>(a.name, root, a.duration, a.loop, std::move(tracks));
        root->adoptAnimation(anim.get());
    }
    return root;
}

Widget* loadLayoutFromText(std::string_view text, const std::string& file) {
    const Result<LayoutDesc> parsed = parseLayout(text, file);
    if (!parsed) {
        log("ui: %s", parsed.error().c_str());
        return nullptr;
    }
    Widget* root = buildLayout(*parsed);
    // A root without animations is not registered; ~Widget tests the same condition before it
    // calls forget.
    if (!root->animations().empty()) AnimationManager::instance().registerLayout(file, root);
    return root;
}

Widget* loadLayout(const std::string& file) {
    const Result<std::string> text = readTextFile(file);
    if (!text) {
        log("ui: %s: %s", file.c_str(), text.error().c_str());
        return nullptr;
    }
    return loadLayoutFromText(*text, file);
}

}  // namespace zen::ui
