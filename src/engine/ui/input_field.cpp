/*
 * Holds one line of text and draws it with what is still being composed. Input sends typing to
 * edit(), which settles it through setText(), where it is filtered and cut; composing_ is kept
 * apart and joined to the text for display. onLateUpdate() follows the focus to place the caret
 * and show the placeholder.
 */
#include "engine/ui/input_field.h"

#include "engine/base/strings.h"
#include "engine/engine.h"

namespace engine {

void InputField::configure(const Data& values) {
    values.allowKeys({"label", "limit"});
    labelName_ = values["label"].text("Text");
    limit_ = std::size_t(values["limit"].integer(40));
}

void InputField::setText(std::string_view text) {
    std::u32string characters = decodeUtf8(text);
    // Filtering comes before the cut, so dropped characters use up none of the limit, which counts
    // code points and not bytes.
    std::erase_if(characters, [](char32_t code) { return code < U' ' || code == 0x7F; });
    text_ = encodeUtf8(characters.substr(0, limit_));
    composing_.clear();
    showText();
}

void InputField::edit(const Input::Event& event) {
    if (event.kind == Input::Event::Composing) {
        composing_ = event.text;
        showText();
    } else if (event.kind == Input::Event::Typed) {
        setText(text_ + event.text);
    } else if (composing_.empty() && !text_.empty()) {
        // Reached by Backspace, which removes a whole code point, however many bytes it has, and
        // does nothing during a composition.
        const std::u32string characters = decodeUtf8(text_);
        setText(encodeUtf8(characters.substr(0, characters.size() - 1)));
    }
}

void InputField::endEditing() {
    composing_.clear();
    showText();
    editingEnded.emit(text_);
}

void InputField::showText() {
    child(labelName_).setText(text_ + composing_);
}

void InputField::onLateUpdate() {
    const bool editing = input().focus() == this;
    child("Placeholder").setActive(!editing && text_.empty());
    Node& caret = child("Caret");
    caret.setActive(editing && std::fmod(gameTime().real, 1.0) < 0.6);
    if (!editing)
        return;
    const Text& label = child<Text>(labelName_);
    const Rect box = label.node().rect();
    // With a box 300 wide from -150 and words 100 wide, the end is at -50, 50 or 150 for left,
    // centre and right.
    const float end = box.min.x + glm::mix(label.extent().x, box.size().x, label.style.align.x);
    caret.setLocalPosition(label.node().localPosition().x + end + 4, caret.localPosition().y);
}

} // namespace engine
