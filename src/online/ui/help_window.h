// help_window.h — TfrmHelp: the help pages of the program folder's "help" folder in a browser window, with the choice to show them at every start.
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QTextBrowser;

class TfrmHelp : public QDialog {
    Q_OBJECT
public:
    // autoShow/saveAutoShow: the preference "open the help at start-up".
    TfrmHelp(QString programFolder, std::function<bool()> autoShow, std::function<void(bool)> saveAutoShow,
             QWidget* parent = nullptr);

    // Shows the window on top at the page "help/" + fileName + ".htm".
    void showHlp(const QString& fileName);

    // The page's file in the program folder.
    static QString pagePath(const QString& programFolder, const QString& fileName);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString programFolder_;
    std::function<bool()> autoShow_;
    std::function<void(bool)> saveAutoShow_;
    QTextBrowser* browser_;
    QCheckBox* autoShowBox_;
};
