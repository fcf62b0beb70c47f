; The Windows installer of Zelvaro, made on Linux with makensis (called by windows.sh):
;   makensis -DVERSION=1.0.0 -DSOURCE=<installed folder> -DOUTFILE=<setup.exe> -DSIZE_KB=<size>
;            -DFILES=<install list> -DUNFILES=<uninstall list> zelvaro.nsi
; With administrator rights it installs for all users into "Program Files\Zelvaro", otherwise
; for the current user into "%LOCALAPPDATA%\Programs\Zelvaro"; an earlier install of the same
; scope proposes its own folder instead and is removed by its own uninstaller before the files
; go in, wherever they go. The uninstaller removes exactly the files the installer wrote (the
; lists windows.sh makes from the installed folder), so an install folder chosen by hand never
; loses anything else. The finish page starts Zelvaro through the desktop's shell, with the
; rights of the logged-in user rather than the installer's.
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
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Zelvaro jetzt starten"
!define MUI_FINISHPAGE_RUN_FUNCTION StartZelvaro
!define MUI_FINISHPAGE_SHOWREADME
!define MUI_FINISHPAGE_SHOWREADME_TEXT "LIESMICH.txt anzeigen"
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION ShowReadme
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
Var Earlier  ; the folder of an earlier install of the same scope, from its uninstall entry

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
    ${If} $AllUsers == 1
        ReadRegStr $Earlier HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${Else}
        ReadRegStr $Earlier HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${EndIf}
    ; A folder given with /D= stays; otherwise the earlier install's, else the scope's own.
    ${If} $INSTDIR == "$PROGRAMFILES64\${APP}"
        ${If} $Earlier != ""
            StrCpy $INSTDIR $Earlier
        ${ElseIf} $AllUsers == 0
            StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${APP}"
        ${EndIf}
    ${EndIf}
FunctionEnd

; The earlier install goes first, by its own uninstaller, run in its folder (_?=) so that the
; installer waits for it: in another folder no copy is left behind, in the same one no file of
; the old version stays. An uninstaller that fails (Zelvaro still running) stops the install.
Function RemoveEarlier
    ${If} $Earlier == ""
    ${OrIfNot} ${FileExists} "$Earlier\Deinstallieren.exe"
        Return
    ${EndIf}
    DetailPrint "Entferne die frühere Installation in $Earlier"
    ClearErrors
    ExecWait '"$Earlier\Deinstallieren.exe" /S _?=$Earlier' $0
    ${If} ${Errors}
    ${OrIf} $0 != 0
        MessageBox MB_ICONSTOP "Die frühere Installation in „$Earlier“ ließ sich nicht entfernen. Bitte Zelvaro beenden und die Installation wiederholen." /SD IDOK
        SetErrorLevel 2
        Quit
    ${EndIf}
    Delete "$Earlier\Deinstallieren.exe"
    RMDir "$Earlier"
FunctionEnd

; Through the desktop's shell: Explorer starts the program as the logged-in user, without the
; raised rights the installer may hold.
Function StartZelvaro
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\zelvaro.exe"'
FunctionEnd
Function ShowReadme
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\LIESMICH.txt"'
FunctionEnd

Section "Zelvaro"
    Call RemoveEarlier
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
    ; A program still running keeps its file: the entry stays, so the uninstall can be repeated,
    ; and the installer that called this one learns of it.
    ${If} ${FileExists} "$INSTDIR\zelvaro.exe"
    ${OrIf} ${FileExists} "$INSTDIR\zelvaro-cli.exe"
        MessageBox MB_ICONSTOP "Zelvaro ließ sich nicht ganz entfernen. Bitte Zelvaro beenden und die Deinstallation wiederholen." /SD IDOK
        SetErrorLevel 2
        Abort
    ${EndIf}
    Delete "$INSTDIR\Deinstallieren.exe"
    RMDir "$INSTDIR"
    ${If} $AllUsers == 1
        DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ${Else}
        DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ${EndIf}
SectionEnd
