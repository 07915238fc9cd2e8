#pragma once

#include "engine/ui/input.h"
#include "engine/ui/text.h"

namespace engine {

// One line of typed text, shown in its `label` child. Its children "Placeholder" and "Caret" show while it
// is empty and while it is being edited.
class InputField : public PointerHandler {
public:
    // With the text, when Enter is pressed or the pointer presses elsewhere.
    Signal<const std::string&> editingEnded;

    const std::string& text() const { return text_; }
    // Control characters are dropped, and what passes the field's limit.
    void setText(std::string_view text);

    void configure(const Data& values) override;
    void onLateUpdate() override;

private:
    friend class Input;
    void edit(const Input::Event& event);
    void endEditing();
    void showText();

    std::string labelName_, text_;
    std::string composing_; // what an input method has not yet settled on
    std::size_t limit_ = 0;
};

} // namespace engine
