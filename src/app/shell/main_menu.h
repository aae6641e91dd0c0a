// main_menu.h — the main window's menu tree: every menu and command with its name, caption and
// shortcut, in menu order.
#pragma once

#include <QHash>
#include <QString>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

struct MainMenuEntry {
    QString parent;   // name of the menu it sits in; empty: the menu bar
    QString name;     // object name of the menu or command
    QString caption;
    QString shortcut; // portable key text ("Ctrl+Alt+U"); empty: none
    bool isMenu = false;
    bool checkable = false;
    bool hidden = false;
};

// Every menu and command, each menu before what it holds.
const std::vector<MainMenuEntry>& mainMenuEntries();

struct MainMenu {
    QHash<QString, QAction*> actions; // every entry by name; a menu by its menu action
    QHash<QString, QMenu*> menus;     // the menus by name
};

// Builds the tree into the menu bar; every action and menu carries its entry's name.
MainMenu buildMainMenu(QMenuBar& bar);
