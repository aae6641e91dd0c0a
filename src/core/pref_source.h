// pref_source.h — reads settings kept in the database (the Pref_Mng table), for loaders in core.
#pragma once

#include <QString>

class PrefSource {
public:
    virtual ~PrefSource() = default;
    virtual QString readString(const QString& key, const QString& def) const = 0;
    virtual bool readBoolean(const QString& key, bool def) const = 0;
    virtual qint64 readInt(const QString& key, qint64 def) const = 0;
};
