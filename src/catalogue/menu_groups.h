// menu_groups.h — the menu groups: the lookup by number, and the group list's new, edit and
// delete under their rules.
#pragma once

#include "store/dataset_rules.h"

#include <QString>
#include <optional>

class Store;
class TDM;

class TDirigerDeGRoupe {
public:
    // The group with that number (a number below 1 means the default group 1); nothing when
    // there is none.
    static std::optional<DatasetRules::GroupRecord> recordDeGroupeById(Store& store, int id);
};

// Every change refuses with Refusal (the message to show; nothing is written) and lets a
// database failure through as StoreError, so the dialog that asked shows it and stays open.
// The group lists of the data module, and the menu list that shows group names, follow each change.
class MenuGroups {
public:
    explicit MenuGroups(TDM& dm);

    // A new group: the name is required and must be free; the picture is 1 unless one was chosen.
    int addGroup(const QString& typedName, int photo = 1);
    // A changed name or picture.
    void saveGroup(int GID, const QString& typedName, int photo);
    // Deletes a group that no item uses; the default group 1 is never deleted. No question is
    // asked. True when it was deleted, false when it was already gone.
    bool deleteGroup(int GID);

    // Reopens the group list and stands on the group again when it is still listed.
    void refresh(std::optional<int> GID = std::nullopt);

private:
    int save(std::optional<int> GID, const QString& typedName, int photo);
    void listsChanged(std::optional<int> GID, bool deleted);

    TDM& dm_;
};
