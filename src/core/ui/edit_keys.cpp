/*
 * Fits a line edit with an event filter that lets only the date or number key rules from key_rules
 * change its text, or, for plain text, refuses one key combination. For dates and numbers, each
 * typing key is turned into an EditText, passed through dateKeyFilter or numberKeyFilter, and the
 * outcome is written back. Other ways of changing the text are swallowed. The filter object is a
 * child of the edit, so it is deleted along with it. With grouping, textChanged also runs regroup,
 * so text set by the program gets separators.
 */
#include "core/ui/edit_keys.h"

#include "core/key_rules.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

enum class Rule { Date, Number, Text };

// The selection fields keep their defaults when nothing is selected.
EditText read(const QLineEdit& edit) {
    EditText e;
    e.text = edit.text();
    e.caret = edit.cursorPosition();
    if (edit.hasSelectedText()) {
        e.selectionStart = edit.selectionStart();
        e.selectionLength = edit.selectionLength();
    }
    return e;
}

// setText is skipped when the text is unchanged, which avoids an extra textChanged.
void write(QLineEdit& edit, const EditText& e) {
    if (edit.text() != e.text)
        edit.setText(e.text);
    edit.setCursorPosition(e.caret);
}

bool changesTextOtherwise(const QKeyEvent& key) {
    for (auto sequence : {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
                          QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
                          QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine})
        if (key.matches(sequence))
            return true;
    return false;
}

class EditKeys final : public QObject {
public:
    EditKeys(QLineEdit& edit, Rule rule, int maxDigits = 0, bool allowDecimal = false, bool grouping = false)
        : QObject(&edit), edit_(edit), rule_(rule), maxDigits_(maxDigits), allowDecimal_(allowDecimal),
          grouping_(grouping) {
        edit.installEventFilter(this);
        // Text fields keep their normal menu, dropping and input method. Only their key presses
        // are filtered.
        if (rule == Rule::Text)
            return;
        // Keys are the only way in: no context menu, dropping or input method.
        edit.setLayoutDirection(Qt::LeftToRight);
        edit.setContextMenuPolicy(Qt::NoContextMenu);
        edit.setAcceptDrops(false);
        edit.setAttribute(Qt::WA_InputMethodEnabled, false);
        if (grouping)
            QObject::connect(&edit, &QLineEdit::textChanged, this, [this] { regroup(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &edit_)
            return false;
        // Keyboard focus selects the whole date so typing replaces it. A mouse click leaves the
        // caret where the click put it.
        if (event->type() == QEvent::FocusIn && rule_ == Rule::Date
            && static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
            edit_.selectAll();
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (rule_ == Rule::Text)
            return refuseShiftQuote(key->key(), key->modifiers());
        if (changesTextOtherwise(*key))
            return true;
        // Backspace, Delete and any key with printable text count as typing. Arrows, Home and copy
        // shortcuts do not.
        const bool typing = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete
                            || (!key->text().isEmpty() && key->text().at(0).isPrint());
        if (!typing)
            return false; // moving, selecting and copying go on as usual
        const EditText before = read(edit_);
        KeyOutcome out = rule_ == Rule::Date
                             ? dateKeyFilter(before, key->key(), key->modifiers())
                             : numberKeyFilter(before, key->key(), key->modifiers(), maxDigits_, allowDecimal_);
        if (out.accepted) {
            if (grouping_)
                out.edit = groupThousands(out.edit.text, out.edit.caret);
            write(edit_, out.edit);
        }
        // The key is always consumed, even when refused, so QLineEdit never inserts it itself.
        return true;
    }

private:
    // Text set by the program gets its separators too.
    void regroup() {
        // write changes the text and so sends textChanged again. The flag stops that second signal
        // from regrouping a second time.
        if (regrouping_)
            return;
        const EditText grouped = groupThousands(edit_.text(), edit_.cursorPosition());
        // After typing, the key handler has already grouped the text, so this returns early.
        if (grouped.text == edit_.text())
            return;
        regrouping_ = true;
        write(edit_, grouped);
        regrouping_ = false;
    }

    QLineEdit& edit_;
    Rule rule_;
    int maxDigits_;
    bool allowDecimal_;
    bool grouping_;
    bool regrouping_ = false;
};

} // namespace

void useDateKeys(QLineEdit& edit) {
    new EditKeys(edit, Rule::Date);
    // The empty mask goes in only when the field has no text, so a date given by the caller is
    // kept.
    if (edit.text().isEmpty())
        edit.setText(kEmptyDateMask);
    edit.selectAll();
}

void useNumberKeys(QLineEdit& edit, int maxDigits, bool allowDecimal, bool grouping) {
    new EditKeys(edit, Rule::Number, maxDigits, allowDecimal, grouping);
}

void useShiftQuoteRefusal(QLineEdit& edit) { new EditKeys(edit, Rule::Text); }
