// page_buttons.h — addPageButton: a named push button of a settings page, put into a layout.
#pragma once

#include <QString>

class QLayout;
class QPushButton;
class QWidget;

QPushButton* addPageButton(QWidget* parent, const char* objectName, const QString& caption, QLayout* into);
