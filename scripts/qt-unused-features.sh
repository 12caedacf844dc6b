# shellcheck shell=bash
# Sourced by windows-build.sh and web-build.sh: the parts of Qt's base modules that the program,
# its tests and its packages never show or call, turned off in the Qt builds for Windows and for
# the browser, so that neither compiles them. What is used stays: the file dialog and the
# widgets and model it is made of (combo box, tree and list views, splitter, file system model),
# the input box, the message box, the table view, tooltips, menus, PDF, PNG and BMP,
# accessibility, translations. A feature turned off that something needs shows up as a build
# error or a failing check there.
qt_unused_features=(
    -DFEATURE_style_stylesheet=OFF -DFEATURE_graphicsview=OFF -DFEATURE_graphicseffect=OFF
    -DFEATURE_mdiarea=OFF -DFEATURE_dockwidget=OFF
    -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF
    -DFEATURE_colordialog=OFF -DFEATURE_fontdialog=OFF -DFEATURE_wizard=OFF
    -DFEATURE_errormessage=OFF -DFEATURE_progressdialog=OFF
    -DFEATURE_fontcombobox=OFF -DFEATURE_lcdnumber=OFF -DFEATURE_dial=OFF
    -DFEATURE_keysequenceedit=OFF -DFEATURE_toolbox=OFF -DFEATURE_undocommand=OFF
    -DFEATURE_syntaxhighlighter=OFF -DFEATURE_tablewidget=OFF -DFEATURE_treewidget=OFF
    -DFEATURE_columnview=OFF -DFEATURE_datawidgetmapper=OFF -DFEATURE_splashscreen=OFF
    -DFEATURE_textbrowser=OFF -DFEATURE_commandlinkbutton=OFF -DFEATURE_whatsthis=OFF
    -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF -DFEATURE_textodfwriter=OFF
    -DFEATURE_movie=OFF -DFEATURE_systemtrayicon=OFF -DFEATURE_sessionmanager=OFF
    -DFEATURE_picture=OFF -DFEATURE_imageformat_ppm=OFF -DFEATURE_imageformat_xbm=OFF
    -DFEATURE_ico=OFF -DFEATURE_mimetype=OFF
    -DFEATURE_jalalicalendar=OFF -DFEATURE_islamiccivilcalendar=OFF
    -DFEATURE_transposeproxymodel=OFF -DFEATURE_concatenatetablesproxymodel=OFF
)

# The page's Qt leaves out more (web-build.sh only; Qt for Windows keeps these): what a browser
# has no use for (a file watcher, shared memory, the desktop's services, command lines, kinetic
# scrolling and gestures of Qt's own, the browser's permissions) and what nothing in the program
# shows or reads (the Hijri calendar, date parsing, list widgets, progress
# bars, radio buttons, status bars, size grips, menu effects; sliders, group boxes and rubber
# bands stay, as scroll bars, button groups and item views are built on them, and XML and
# CBOR streams, which the PDF writer and Qt Core's compatibility code include). What the program
# needs is asked for by name, so that a feature that another one turns off with it fails the
# configuration instead of the program's build.
qt_unused_features_page=(
    -DFEATURE_filesystemwatcher=OFF -DFEATURE_sharedmemory=OFF -DFEATURE_systemsemaphore=OFF
    -DFEATURE_desktopservices=OFF -DFEATURE_commandlineparser=OFF -DFEATURE_scroller=OFF
    -DFEATURE_gestures=OFF -DFEATURE_permissions=OFF
    -DFEATURE_hijricalendar=OFF
    -DFEATURE_datetimeparser=OFF -DFEATURE_listwidget=OFF -DFEATURE_progressbar=OFF
    -DFEATURE_radiobutton=OFF -DFEATURE_statusbar=OFF -DFEATURE_statustip=OFF
    -DFEATURE_sizegrip=OFF -DFEATURE_effects=OFF
    -DFEATURE_filedialog=ON -DFEATURE_inputdialog=ON -DFEATURE_messagebox=ON
    -DFEATURE_tableview=ON -DFEATURE_tabwidget=ON -DFEATURE_textedit=ON -DFEATURE_pdf=ON
    -DFEATURE_accessibility=ON -DFEATURE_settings=ON -DFEATURE_temporaryfile=ON
    -DFEATURE_regularexpression=ON -DFEATURE_processenvironment=ON -DFEATURE_tooltip=ON
    -DFEATURE_contextmenu=ON -DFEATURE_translation=ON
)
