; The Windows installer, made by scripts/windows-build.sh with Debian's makensis:
;   makensis -DVERSION=1.0.0 -DICON=<loopdemo.ico> -DFILES=<files.nsh> -DUNFILES=<unfiles.nsh>
;            -DOUTFILE=<setup.exe> loopdemo.nsi
; FILES and UNFILES list the staged files one by one, so the uninstaller removes exactly what was
; installed and never a file a school put in the same folder.
;
; Installs for all users (schools install once per PC): setup.exe /S installs silently,
; /D=C:\Path picks the folder (last on the command line, unquoted); Uninstall.exe /S removes it.

; A 64-bit installer for a 64-bit program; it also runs where only 64-bit Wine is installed.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!include "MUI2.nsh"

!define APPNAME "loopdemo"
!define CAPTION "Циклы с условием"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APPNAME}"

Name "${CAPTION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${APPNAME}"
InstallDirRegKey HKLM "${UNINSTKEY}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "${APPNAME} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "${CAPTION}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка: ${CAPTION}"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "CompanyName" "loopdemo team"
VIAddVersionKey /LANG=1049 "LegalCopyright" "loopdemo team"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\loopdemo.exe"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Function .onInit
    SetShellVarContext all
    SetRegView 64
FunctionEnd

Function un.onInit
    SetShellVarContext all
    SetRegView 64
FunctionEnd

Section "loopdemo"
    SetOutPath "$INSTDIR"
    !include "${FILES}"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    SetOutPath "$INSTDIR"
    CreateShortcut "$SMPROGRAMS\${CAPTION}.lnk" "$INSTDIR\loopdemo.exe" "" \
        "$INSTDIR\loopdemo.exe" 0

    WriteRegStr HKLM "${UNINSTKEY}" "DisplayName" "${CAPTION}"
    WriteRegStr HKLM "${UNINSTKEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTKEY}" "Publisher" "loopdemo team"
    WriteRegStr HKLM "${UNINSTKEY}" "DisplayIcon" "$INSTDIR\loopdemo.exe,0"
    WriteRegStr HKLM "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTKEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTKEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTKEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTKEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${CAPTION}.lnk"
    !include "${UNFILES}"
    Delete "$INSTDIR\Uninstall.exe"
    ; Only empty folders go: RMDir without /r keeps anything that is not ours.
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTKEY}"
SectionEnd
