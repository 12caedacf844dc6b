; The Windows installer, made by scripts/windows-build.sh with Debian's makensis:
;   makensis -DVERSION=1.0.0 -DICON=<loopdemo.ico> -DLICENSE=<LICENSE> -DFILES=<files.nsh>
;            -DUNFILES=<unfiles.nsh> -DOUTFILE=<setup.exe> loopdemo.nsi
; FILES and UNFILES list the staged files one by one, so the uninstaller removes exactly what was
; installed and never a file a school put in the same folder.
;
; Installs for all users (schools install once per PC): setup.exe /S installs silently,
; /DESKTOP adds a shortcut on the desktop, /D=C:\Path picks the folder (last on the command
; line, unquoted); Uninstall.exe /S removes it, and the folders the install made for it.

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

; Sentences whose grammar wants the program's name in another case than the one above.
!define MUI_DIRECTORYPAGE_TEXT_TOP "Программа «${CAPTION}» будет установлена в указанную папку. Чтобы установить её в другую папку, нажмите кнопку «Обзор» и укажите её. $_CLICK"
!define MUI_FINISHPAGE_RUN "$INSTDIR\loopdemo.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Запустить программу «${CAPTION}»"
; The finish page's second box makes the desktop shortcut (the box is NSIS's "show readme").
!define MUI_FINISHPAGE_SHOWREADME ""
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Создать ярлык на рабочем столе"
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION CreateDesktopShortcut
!define MUI_UNCONFIRMPAGE_TEXT_TOP "Программа «${CAPTION}» будет удалена с компьютера. $_CLICK"

!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Function .onInit
    SetShellVarContext all
    SetRegView 64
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
FunctionEnd

Function CreateDesktopShortcut
    CreateShortcut "$DESKTOP\${SHORTCUT}" "$INSTDIR\loopdemo.exe" "" "$INSTDIR\loopdemo.exe" 0
FunctionEnd

Section "loopdemo"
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
    Delete "$SMPROGRAMS\${SHORTCUT}"
    Delete "$DESKTOP\${SHORTCUT}"
    !include "${UNFILES}"
    Delete "$INSTDIR\Uninstall.exe"
    ; Only empty folders go: RMDir without /r keeps anything that is not ours.
    RMDir "$INSTDIR"
    ReadRegStr $0 HKLM "${UNINSTKEY}" "CreatedFolders"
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
    DeleteRegKey HKLM "${UNINSTKEY}"
SectionEnd
