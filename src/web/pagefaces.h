#pragma once

// Where the page puts the faces it brings along, in the program's in-memory file system.
inline constexpr char pageFacesDir[] = "/fonts";

// Adds every face the page brought to the application's font database: Tahoma for the window
// and the input box, Liberation Mono for the screen. Without them Qt would fall back to its
// one built-in face, and the screen would not be monospaced.
void registerPageFaces();
