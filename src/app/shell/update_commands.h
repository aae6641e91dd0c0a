// update_commands.h — the main window's update commands put together: the version check with its download window, and the page of changes.
#pragma once

class IniFile;
class Interaction;
class QNetworkAccessManager;
class QString;
class QWidget;

// Checks for a newer version (silent: the timer's check, which shows neither "up to date" nor
// errors) and, when the user wants it, opens the download window beside `mainWindow`.
void startVersionCheck(QWidget* mainWindow, QNetworkAccessManager& network, const QString& programFolder,
                       const IniFile& programIni, Interaction& ui, bool silent);

// Opens the maker's page of changes in the browser when a newer version is out; otherwise says
// that this is the latest.
void showUpdateChanges(QWidget* mainWindow, QNetworkAccessManager& network, const IniFile& programIni,
                       Interaction& ui);
