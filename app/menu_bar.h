#pragma once
// The catalogue's menu bar: the menus "≡", "Bearbeiten", "Suchen" and "Ausgabe" with their
// entries, shortcut texts, keys, commands and help contexts.

#include "tv/menu.h"
#include "tv/rect.h"

namespace kavelo {

class TMenuBar;

// The menu tree of the catalogue.
TMenu CatalogMenu();

// The menu bar on the top row of extent (the application's extent), for InitMenuBar.
TMenuBar* InitCatalogMenuBar(TRect extent);

}  // namespace kavelo
