// background_view.h — the main window's ground: its background picture stretched over the whole
// area, or a plain warm gradient when there is none.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class BackgroundView : public QWidget {
    Q_OBJECT
public:
    explicit BackgroundView(QWidget* parent = nullptr);

    // Shows the picture of that file; a file that cannot be loaded shows the plain ground.
    void setPictureFile(const QString& file);
    const QString& pictureFile() const { return file_; }
    bool hasPicture() const { return !picture_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString file_;
    QPixmap picture_;
    QPixmap scaled_;
};
