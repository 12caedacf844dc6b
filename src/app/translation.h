#pragma once

// The whole interface speaks Russian, the parts that Qt itself draws too: the text boxes'
// context menus, the scroll bars' menus, the input box's edit. Loads Qt's own Russian
// translation (qtbase_ru, from Qt's translations folder, or else from the translations folder
// next to the program) whatever the system's locale, and installs it for the application. The input
// box keeps its "OK" and "Cancel", which it sets itself. Returns false, changing nothing, when the
// translation is not installed; the program then runs with Qt's English texts. Call once, after the
// application object exists.
bool installQtRussian();
