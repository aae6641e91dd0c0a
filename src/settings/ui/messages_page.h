// messages_page.h — MessagesPage: the settings tab of the slip footer messages and of the
// descriptions a slip row can be given.
#pragma once

#include "settings/message_editing.h"
#include "settings/row_descriptions.h"
#include "settings/ui/settings_page.h"

#include <functional>

class Interaction;
class MessagesGridModel;
class QListWidget;
class QTableView;

class MessagesPage final : public SettingsPage {
    Q_OBJECT
public:
    // dm and session: the messages and the right to change them; programFolder: where the
    // description file is; ui: where errors are told.
    MessagesPage(TDM& dm, const Session& session, const QString& programFolder, Interaction& ui,
                 QWidget* parent = nullptr);
    ~MessagesPage() override;

    // Reads the messages and the description file; a file that cannot be read is told with its
    // reason and the page goes on with an empty list.
    void loadPage() override;
    // Saves a message change still pending, then writes the description list.
    void closePage() override;

private:
    void buildMessages();
    void buildDescriptions();
    void showDescriptions();
    void addDescription();
    void removeDescriptions();
    // Runs an editing step, tells its failure and shows the rows as they now stand.
    void act(const std::function<void()>& step);

    MessageEditing messages_;
    RowDescriptionList descriptions_;
    Interaction& ui_;
    MessagesGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QListWidget* descriptionList_ = nullptr;
};
