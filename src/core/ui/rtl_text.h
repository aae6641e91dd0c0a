// rtl_text.h — showRightToLeft: a plain text box whose lines read from the right edge, as Persian lines do.
#pragma once

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>

inline void showRightToLeft(QPlainTextEdit* box) {
    // A document aligns to the left whatever the window's direction unless told otherwise.
    QTextOption option = box->document()->defaultTextOption();
    option.setAlignment(Qt::AlignRight);
    option.setTextDirection(Qt::RightToLeft);
    box->document()->setDefaultTextOption(option);
}
