; The Windows installer, made by scripts/windows-build.sh with Debian's makensis:
;   makensis -DVERSION=1.0.0 -DICON=<loopdemo.ico> -DLICENSE=<LICENSE> -DFILES=<files.nsh>
;            -DUNFILES=<unfiles.nsh> -DCHECKFILES=<checkfiles.nsh> -DOUTFILE=<setup.exe> loopdemo.nsi
; FILES and UNFILES list the staged files one by one, so the uninstaller removes exactly what was
; installed and never a file a school put in the same folder; CHECKFILES lists the same files
; for the check that comes before any of them is removed.
;
; Installs for all users (schools install once per PC): setup.exe /S installs silently,
; /DESKTOP adds a shortcut on the desktop, /D=C:\Path picks the folder (last on the command
; line, unquoted); Uninstall.exe /S removes it, and the folders the install made for it.
; An install first removes a previous one and waits until it is gone; setup.exe /S /UNINSTALL
; removes the install and returns only then, non-zero when a file could not be removed.
; (Uninstall.exe itself returns at once: it runs on from a copy in the temporary folder.)
; All or nothing: before anything is removed, the installer and the uninstaller open every file
; they would remove for writing and deleting, shared with no one; a running program's file or
; DLL, or any file another program holds, refuses that. Then nothing is changed, a message says
; which file is in use (in silent mode only the exit status says it), and the exit status is 2.

; A 64-bit installer for a 64-bit program; it also runs where only 64-bit Wine is installed.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
ManifestSupportedOS Win10

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "WinVer.nsh"

!define APPNAME "loopdemo"
!define CAPTION "Циклы с условием"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APPNAME}"
!define SHORTCUT "${CAPTION}.lnk"
; Held by a running uninstaller, and let go when it ends, however it ends.
!define UNINSTMUTEX "Global\${APPNAME}-uninstall"

; The name as the installer's sentences take it: «Установка программы «Циклы с условием»».
Name "программы «${CAPTION}»"
Caption "Установка программы «${CAPTION}»"
UninstallCaption "Удаление программы «${CAPTION}»"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${APPNAME}"
InstallDirRegKey HKLM "${UNINSTKEY}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "${APPNAME} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "${CAPTION}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка программы «${CAPTION}»"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "CompanyName" "loopdemo team"
VIAddVersionKey /LANG=1049 "LegalCopyright" "loopdemo team"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"

; Sentences whose grammar wants the program's name in another case than the one above, and
; those of NSIS's Russian texts that quote with "" (every text here quotes with «») or say
; «из компьютера» (here always «с компьютера»). The finish page's title is short enough for two
; lines of its large bold face: NSIS's own («Завершение работы мастера установки программы
; «Циклы с условием»») needs three, and the page has room for two.
!define MUI_LICENSEPAGE_TEXT_TOP "Для перемещения по тексту используйте клавиши Page Up и Page Down."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Если вы принимаете условия соглашения, нажмите кнопку «Принимаю». Чтобы установить программу, необходимо принять соглашение."
!define MUI_DIRECTORYPAGE_TEXT_TOP "Программа «${CAPTION}» будет установлена в указанную папку. Чтобы установить её в другую папку, нажмите кнопку «Обзор» и укажите её. Нажмите кнопку «Установить», чтобы установить программу."
!define MUI_FINISHPAGE_TITLE "Программа «${CAPTION}» установлена"
!define MUI_FINISHPAGE_TEXT "Установка программы «${CAPTION}» выполнена.$\r$\n$\r$\nНажмите кнопку «Готово», чтобы закрыть мастер установки."
!define MUI_FINISHPAGE_RUN "$INSTDIR\loopdemo.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Запустить программу «${CAPTION}»"
; The finish page's second box makes the desktop shortcut (the box is NSIS's "show readme").
!define MUI_FINISHPAGE_SHOWREADME ""
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Создать ярлык на рабочем столе"
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION CreateDesktopShortcut
!define MUI_UNCONFIRMPAGE_TEXT_TOP "Программа «${CAPTION}» будет удалена с компьютера. Нажмите кнопку «Удалить», чтобы удалить программу."

!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!define MUI_PAGE_HEADER_SUBTEXT "Удаление программы «${CAPTION}» с компьютера."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; What a message says of a file in use ($LeftBehind).
!define INUSE_TEXT "Программа «${CAPTION}» открыта: файл $LeftBehind занят."

; The file that the uninstall could not remove (a running program's, say), or "".
Var LeftBehind

; Sets $LeftBehind to FILE if FILE is there and cannot be removed now: opened for writing and
; deleting with no sharing, which a file that is running, loaded or held open refuses. The file
; itself is left as it was.
!macro CheckRemovable FILE
    ${If} $LeftBehind == ""
    ${AndIf} ${FileExists} "${FILE}"
        ; GENERIC_WRITE | DELETE, no sharing, OPEN_EXISTING.
        System::Call 'kernel32::CreateFileW(w "${FILE}", i 0x40010000, i 0, p 0, i 3, i 0, p 0) p .r9'
        ${If} $9 = -1
            StrCpy $LeftBehind "${FILE}"
        ${Else}
            System::Call 'kernel32::CloseHandle(p r9)'
        ${EndIf}
    ${EndIf}
!macroend

; Sets $LeftBehind to the first file of the install in $INSTDIR (the list of CHECKFILES, and
; the shortcuts) that cannot be removed now, or "" when all can.
!macro CheckInstallFunction PREFIX
Function ${PREFIX}CheckInstall
    StrCpy $LeftBehind ""
    !include "${CHECKFILES}"
    ; (The uninstaller runs as Uninstall.exe in place or from its copy: whoever runs it removes it.)
    !if "${PREFIX}" == ""
        !insertmacro CheckRemovable "$INSTDIR\Uninstall.exe"
    !endif
    !insertmacro CheckRemovable "$SMPROGRAMS\${SHORTCUT}"
    !insertmacro CheckRemovable "$DESKTOP\${SHORTCUT}"
FunctionEnd
!macroend
!insertmacro CheckInstallFunction ""
!insertmacro CheckInstallFunction "un."

; Removes the folders listed in $0 ("C:\a\b|C:\a|", deepest first) that are empty.
!macro RemoveCreatedFoldersFunction PREFIX
Function ${PREFIX}RemoveCreatedFolders
    ${DoUntil} $0 == ""
        ; The next folder of the list, up to its "|".
        StrCpy $1 0
        ${Do}
            StrCpy $2 $0 1 $1
            ${If} $2 == "|"
            ${OrIf} $2 == ""
                ${ExitDo}
            ${EndIf}
            IntOp $1 $1 + 1
        ${Loop}
        StrCpy $2 $0 $1
        IntOp $1 $1 + 1
        StrCpy $0 $0 "" $1
        RMDir "$2"
    ${Loop}
FunctionEnd
!macroend
!insertmacro RemoveCreatedFoldersFunction ""
!insertmacro RemoveCreatedFoldersFunction "un."

; The uninstall list's line for each installed file (made by scripts/windows-build.sh).
!macro DeleteInstalled FILE
    Delete "${FILE}"
    ${If} ${FileExists} "${FILE}"
    ${AndIf} $LeftBehind == ""
        StrCpy $LeftBehind "${FILE}"
    ${EndIf}
!macroend

; Uninstalls the install in the folder $R0, in place, and waits for it; then removes the
; uninstaller and the folders, which a running uninstaller cannot. $R4: "/S" for a silent
; uninstall, "" for its pages. $R1: 0 when all is gone, 1 when the user cancelled.
Function UninstallFrom
    ReadRegStr $R2 HKLM "${UNINSTKEY}" "InstallLocation"
    StrCpy $R3 ""
    ${If} $R2 == $R0
        ReadRegStr $R3 HKLM "${UNINSTKEY}" "CreatedFolders"
    ${EndIf}
    DetailPrint "Удаление прежней установки из папки $R0"
    ClearErrors
    ExecWait '"$R0\Uninstall.exe" $R4 _?=$R0' $R1
    ${If} ${Errors}
        StrCpy $R1 2
    ${EndIf}
    ${If} $R1 == 0
        Delete "$R0\Uninstall.exe"
        ${If} ${FileExists} "$R0\Uninstall.exe"
            StrCpy $R1 2
        ${Else}
            RMDir "$R0"
            StrCpy $0 $R3
            Call RemoveCreatedFolders
        ${EndIf}
    ${EndIf}
FunctionEnd

; Removes every install of the program this PC holds: the one Add/Remove Programs names, and
; one in the install folder (an install whose entry is gone). $R1: 0 when all are gone, or
; when there was none.
Function UninstallPrevious
    ; An uninstall still running from its temporary copy (Uninstall.exe /S returns at once)
    ; finishes first, or it would remove what this one installs.
    System::Call 'kernel32::OpenMutex(i 0x00100000, i 0, t "${UNINSTMUTEX}") p .r0'
    ${If} $0 != 0
        DetailPrint "Ожидание конца удаления прежней установки"
        System::Call 'kernel32::WaitForSingleObject(p r0, i 600000) i .r1'
        System::Call 'kernel32::CloseHandle(p r0)'
    ${EndIf}
    ; Every install that is to go is checked before any of them is touched.
    StrCpy $R1 0
    StrCpy $R5 $INSTDIR
    ReadRegStr $R0 HKLM "${UNINSTKEY}" "InstallLocation"
    StrCpy $LeftBehind ""
    ${If} $R0 != ""
    ${AndIf} ${FileExists} "$R0\Uninstall.exe"
        StrCpy $INSTDIR $R0
        Call CheckInstall
        StrCpy $INSTDIR $R5
    ${EndIf}
    ${If} $LeftBehind == ""
    ${AndIf} $INSTDIR != $R0
    ${AndIf} ${FileExists} "$INSTDIR\Uninstall.exe"
    ${AndIf} ${FileExists} "$INSTDIR\loopdemo.exe"
        Call CheckInstall
    ${EndIf}
    ${If} $LeftBehind != ""
        StrCpy $R1 2
        Return
    ${EndIf}
    ${If} $R0 != ""
        ${If} ${FileExists} "$R0\Uninstall.exe"
            Call UninstallFrom
        ${Else}
            ; The folder was deleted by hand: only the entry and the shortcuts are left.
            Delete "$SMPROGRAMS\${SHORTCUT}"
            Delete "$DESKTOP\${SHORTCUT}"
            DeleteRegKey HKLM "${UNINSTKEY}"
        ${EndIf}
    ${EndIf}
    ${If} $R1 == 0
    ${AndIf} $INSTDIR != $R0
    ${AndIf} ${FileExists} "$INSTDIR\Uninstall.exe"
    ${AndIf} ${FileExists} "$INSTDIR\loopdemo.exe"
        StrCpy $R0 $INSTDIR
        Call UninstallFrom
    ${EndIf}
FunctionEnd

; NSIS takes the folder only from a last, unquoted /D=C:\Path; a deployment tool that quotes it,
; "/D=C:\Path with spaces", would get a silent install into the default folder. Such a quoted
; /D= is taken as meant: $INSTDIR becomes the path up to the closing quote.
Function QuotedInstallDir
    StrCpy $0 0
    ${Do}
        StrCpy $1 $CMDLINE 4 $0
        ${If} $1 == ""
            Return
        ${EndIf}
        ${If} $1 == '"/D='
            ${ExitDo}
        ${EndIf}
        IntOp $0 $0 + 1
    ${Loop}
    IntOp $0 $0 + 4
    StrCpy $2 ""
    ${Do}
        StrCpy $1 $CMDLINE 1 $0
        ${If} $1 == '"'
        ${OrIf} $1 == ""
            ${ExitDo}
        ${EndIf}
        StrCpy $2 "$2$1"
        IntOp $0 $0 + 1
    ${Loop}
    ${If} $2 != ""
        StrCpy $INSTDIR $2
    ${EndIf}
FunctionEnd

Function .onInit
    SetShellVarContext all
    SetRegView 64
    Call QuotedInstallDir
    ; setup.exe /UNINSTALL: uninstalls and returns once everything is gone, from a file that is
    ; not in the install folder, so that a script's next command does not race the uninstall.
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} "$0" "/UNINSTALL" $1
    ${IfNot} ${Errors}
        ; Without /S the uninstaller shows its pages, and may be cancelled there.
        StrCpy $R4 ""
        ${If} ${Silent}
            StrCpy $R4 "/S"
        ${EndIf}
        Call UninstallPrevious
        ${If} $R1 != 0
        ${AndIf} $R1 != 1
        ${AndIf} $LeftBehind != ""
            MessageBox MB_OK|MB_ICONSTOP "${INUSE_TEXT} Закройте её и повторите удаление. Удаление ничего не изменило." /SD IDOK
        ${ElseIf} $R1 != 0
        ${AndIf} $R1 != 1
            MessageBox MB_OK|MB_ICONSTOP "Программу «${CAPTION}» не удалось удалить полностью. Закройте её и повторите удаление." /SD IDOK
        ${EndIf}
        SetErrorLevel $R1
        Quit
    ${EndIf}
    ; The program is built for Windows 10 and 11; on an older one it would stop at a missing
    ; function of Windows, so the installer says why instead.
    ${IfNot} ${AtLeastWin10}
        MessageBox MB_OK|MB_ICONSTOP "Программе «${CAPTION}» нужна Windows 10 или новее. На этом компьютере она работать не будет." /SD IDOK
        SetErrorLevel 3
        Quit
    ${EndIf}
FunctionEnd

Function un.onInit
    SetShellVarContext all
    SetRegView 64
    ; Never closed: Windows lets it go when this process ends.
    System::Call 'kernel32::CreateMutex(p 0, i 1, t "${UNINSTMUTEX}") p .r0'
FunctionEnd

Function CreateDesktopShortcut
    CreateShortcut "$DESKTOP\${SHORTCUT}" "$INSTDIR\loopdemo.exe" "" "$INSTDIR\loopdemo.exe" 0
FunctionEnd

Section "loopdemo"
    ; A previous install goes first, and is gone before a file is copied: an install over an
    ; install leaves one install, and "uninstall, then install" never races.
    StrCpy $R4 "/S"
    Call UninstallPrevious
    ${If} $R1 != 0
    ${AndIf} $LeftBehind != ""
        MessageBox MB_OK|MB_ICONSTOP "${INUSE_TEXT} Закройте её и запустите установку снова. Установка ничего не изменила." /SD IDOK
        SetErrorLevel 2
        Abort
    ${ElseIf} $R1 != 0
        MessageBox MB_OK|MB_ICONSTOP "Прежнюю установку программы «${CAPTION}» не удалось удалить. Закройте программу и запустите установку снова." /SD IDOK
        SetErrorLevel 2
        Abort
    ${EndIf}

    ; The folders above the install folder that the install makes, deepest first, so that the
    ; uninstall removes them again (once empty) and no other.
    StrCpy $0 "$INSTDIR"
    StrCpy $1 ""
    ${Do}
        ${GetParent} "$0" $0
        ${If} $0 == ""
        ${OrIf} ${FileExists} "$0\*.*"
            ${ExitDo}
        ${EndIf}
        StrCpy $1 "$1$0|"
    ${Loop}

    SetOutPath "$INSTDIR"
    !include "${FILES}"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    SetOutPath "$INSTDIR"
    CreateShortcut "$SMPROGRAMS\${SHORTCUT}" "$INSTDIR\loopdemo.exe" "" "$INSTDIR\loopdemo.exe" 0
    ; A silent install makes the desktop shortcut when asked: setup.exe /S /DESKTOP.
    ${GetParameters} $2
    ClearErrors
    ${GetOptions} "$2" "/DESKTOP" $3
    ${IfNot} ${Errors}
        Call CreateDesktopShortcut
    ${EndIf}

    ${GetSize} "$INSTDIR" "/S=0K" $4 $5 $6
    WriteRegStr HKLM "${UNINSTKEY}" "DisplayName" "${CAPTION}"
    WriteRegStr HKLM "${UNINSTKEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTKEY}" "Publisher" "loopdemo team"
    WriteRegStr HKLM "${UNINSTKEY}" "DisplayIcon" "$INSTDIR\loopdemo.exe,0"
    WriteRegStr HKLM "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTKEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTKEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegStr HKLM "${UNINSTKEY}" "CreatedFolders" "$1"
    WriteRegDWORD HKLM "${UNINSTKEY}" "EstimatedSize" $4
    WriteRegDWORD HKLM "${UNINSTKEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTKEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    ; Nothing goes unless everything can.
    Call un.CheckInstall
    ${If} $LeftBehind != ""
        MessageBox MB_OK|MB_ICONSTOP "${INUSE_TEXT} Закройте её и повторите удаление. Удаление ничего не изменило." /SD IDOK
        SetErrorLevel 2
        Return
    ${EndIf}
    Delete "$SMPROGRAMS\${SHORTCUT}"
    Delete "$DESKTOP\${SHORTCUT}"
    StrCpy $LeftBehind ""
    !include "${UNFILES}"
    ; A file still in use (the program left open) keeps the uninstaller and the Add/Remove
    ; entry, so that the uninstall can be run again once it is closed.
    ${If} $LeftBehind != ""
        MessageBox MB_OK|MB_ICONEXCLAMATION "Файл $LeftBehind не удалось удалить. Закройте программу «${CAPTION}» и повторите удаление." /SD IDOK
        SetErrorLevel 2
        Return
    ${EndIf}
    ; Run in place (Uninstall.exe _?=folder), the uninstaller cannot remove itself: whoever ran
    ; it removes it, and the folders, after it.
    Delete "$INSTDIR\Uninstall.exe"
    ; Only empty folders go: RMDir without /r keeps anything that is not ours.
    RMDir "$INSTDIR"
    ReadRegStr $0 HKLM "${UNINSTKEY}" "CreatedFolders"
    Call un.RemoveCreatedFolders
    DeleteRegKey HKLM "${UNINSTKEY}"
SectionEnd
