; The Windows installer of Zelvaro, made on Linux with makensis (called by windows.sh):
;   makensis -DVERSION=1.0.0 -DSOURCE=<installed folder> -DOUTFILE=<setup.exe> -DSIZE_KB=<size>
;            -DFILES=<install list> -DUNFILES=<uninstall list> zelvaro.nsi
; With administrator rights it installs for all users into "Program Files\Zelvaro", otherwise
; for the current user into "%LOCALAPPDATA%\Programs\Zelvaro". The uninstaller removes exactly
; the files the installer wrote (the lists windows.sh makes from the installed folder), so an
; install folder chosen by hand never loses anything else.
; A 64-bit installer for the 64-bit program; it also runs under a Wine without 32-bit support.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
!include MUI2.nsh
!include LogicLib.nsh
!include x64.nsh

!define APP "Zelvaro"
!define PUBLISHER "Zelvaro"
!define WEBSITE "https://zelvaro.example.org"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zelvaro"

Name "${APP} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${APP}"
RequestExecutionLevel highest
BrandingText "${APP} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1031 "ProductName" "${APP}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileDescription" "Installation von ${APP} ${VERSION}"
VIAddVersionKey /LANG=1031 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "© 2026 ${PUBLISHER}, GPL-3.0-or-later"

!define MUI_ICON "${SOURCE}/assets/zelvaro.ico"
!define MUI_UNICON "${SOURCE}/assets/zelvaro.ico"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\zelvaro.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Zelvaro jetzt starten"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\LIESMICH.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "LIESMICH.txt anzeigen"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${SOURCE}/LICENSE"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Var AllUsers

; All users when the process has administrator rights, else the current user alone.
!macro ChooseScope
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 == "Admin"
        StrCpy $AllUsers 1
        SetShellVarContext all
    ${Else}
        StrCpy $AllUsers 0
        SetShellVarContext current
    ${EndIf}
    SetRegView 64
!macroend

; The entry of "Apps & Features": name, version, publisher, icon, size, how to uninstall.
!macro UninstallEntry ROOT
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "DisplayName" "${APP}"
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zelvaro.exe,0"
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "URLInfoAbout" "${WEBSITE}"
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Deinstallieren.exe"'
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Deinstallieren.exe" /S'
    WriteRegDWORD ${ROOT} "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD ${ROOT} "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD ${ROOT} "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
!macroend

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_ICONSTOP "Zelvaro braucht ein 64-Bit-Windows." /SD IDOK
        Abort
    ${EndIf}
    !insertmacro ChooseScope
    ${If} $AllUsers == 0
        StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${APP}"
    ${EndIf}
FunctionEnd

Section "Zelvaro"
    !include "${FILES}"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\Deinstallieren.exe"
    CreateShortCut "$SMPROGRAMS\Zelvaro.lnk" "$INSTDIR\zelvaro.exe" "" "$INSTDIR\zelvaro.exe" 0 \
        SW_SHOWNORMAL "" "Eine Beobachtungsnacht der Messier-Objekte planen"
    CreateShortCut "$SMPROGRAMS\Zelvaro-Hilfe.lnk" "$INSTDIR\LIESMICH.txt" "" "" 0 \
        SW_SHOWNORMAL "" "Hilfe zu Zelvaro: Installation, erster Start, Lizenzen"
    ${If} $AllUsers == 1
        !insertmacro UninstallEntry HKLM
    ${Else}
        !insertmacro UninstallEntry HKCU
    ${EndIf}
SectionEnd

; The scope of the install: all users when the machine-wide entry names this folder.
Function un.onInit
    SetRegView 64
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        StrCpy $AllUsers 1
        SetShellVarContext all
    ${Else}
        StrCpy $AllUsers 0
        SetShellVarContext current
    ${EndIf}
FunctionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\Zelvaro.lnk"
    Delete "$SMPROGRAMS\Zelvaro-Hilfe.lnk"
    !include "${UNFILES}"
    Delete "$INSTDIR\Deinstallieren.exe"
    RMDir "$INSTDIR"
    ${If} $AllUsers == 1
        DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ${Else}
        DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ${EndIf}
SectionEnd
