// read_only_folder.h — makes a test folder truly unwritable for a scope, also when the tests run
// as root (then the process takes an unprivileged effective user for that scope).
#pragma once

#include <QFile>
#include <QString>
#include <sys/stat.h>
#include <unistd.h>

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString path) : path_(std::move(path)) {
        ::chmod(QFile::encodeName(path_).constData(), 0555);
        if (::geteuid() == 0)
            dropped_ = ::seteuid(kNobody) == 0;
    }
    ~ReadOnlyFolder() {
        if (dropped_)
            (void)::seteuid(0);
        ::chmod(QFile::encodeName(path_).constData(), 0700);
    }
    // False when the folder could still be written (root that could not drop its rights).
    bool active() const { return ::geteuid() != 0; }

    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    QString path_;
    bool dropped_ = false;
};
