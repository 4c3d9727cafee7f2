; The Windows installer of Pravex, for the clerk alone: no administrator rights, the program in
; a folder of the clerk's own, since the program keeps its registers beside itself. The
; uninstaller removes only what an install put in place; registers, submission files, copies
; and versions stay where they are.
;
; makensis -DVERSAO=1.3.3 -DICONE=<pravex.ico> -DARQUIVOS=<list> -DSAIDA=<setup.exe> Pravex.nsi
; ARQUIVOS names an include file written by Instalador.cmake: the macros ArquivosInstalados
; (a File line for each file of the installed tree) and ArquivosRemovidos (a Delete line for
; each, then an RMDir for each of its folders, which goes only when left empty).

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "${ARQUIVOS}"

!define CHAVE_REMOCAO "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pravex"

Name "Pravex ${VERSAO}"
OutFile "${SAIDA}"
InstallDir "$PROFILE\Pravex"
InstallDirRegKey HKCU "${CHAVE_REMOCAO}" "InstallLocation"
ShowInstDetails nevershow
ShowUninstDetails nevershow
BrandingText "Pravex ${VERSAO}"

VIProductVersion "${VERSAO}.0"
VIAddVersionKey /LANG=1046 "ProductName" "Pravex"
VIAddVersionKey /LANG=1046 "FileDescription" "Instalação do Pravex"
VIAddVersionKey /LANG=1046 "FileVersion" "${VERSAO}"
VIAddVersionKey /LANG=1046 "ProductVersion" "${VERSAO}"

!define MUI_ICON "${ICONE}"
!define MUI_UNICON "${ICONE}"
!define MUI_ABORTWARNING
!define MUI_DIRECTORYPAGE_TEXT_TOP "O Pravex guarda os registros, os arquivos de envio e as versões na própria pasta do programa. Escolha uma pasta em que você possa gravar."
!define MUI_FINISHPAGE_RUN "$INSTDIR\pravex.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Iniciar o Pravex"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "PortugueseBR"

Section "Pravex"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  SetOverwrite on
  !insertmacro ArquivosInstalados
  WriteUninstaller "$INSTDIR\Desinstalar Pravex.exe"
  CreateShortCut "$SMPROGRAMS\Pravex.lnk" "$INSTDIR\pravex.exe" "" "$INSTDIR\pravex.exe" 0 \
    SW_SHOWNORMAL "" "Registro de adiantamentos"
  WriteRegStr HKCU "${CHAVE_REMOCAO}" "DisplayName" "Pravex"
  WriteRegStr HKCU "${CHAVE_REMOCAO}" "DisplayVersion" "${VERSAO}"
  WriteRegStr HKCU "${CHAVE_REMOCAO}" "DisplayIcon" "$INSTDIR\pravex.exe"
  WriteRegStr HKCU "${CHAVE_REMOCAO}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${CHAVE_REMOCAO}" "UninstallString" '"$INSTDIR\Desinstalar Pravex.exe"'
  WriteRegStr HKCU "${CHAVE_REMOCAO}" "QuietUninstallString" '"$INSTDIR\Desinstalar Pravex.exe" /S'
  WriteRegDWORD HKCU "${CHAVE_REMOCAO}" "NoModify" 1
  WriteRegDWORD HKCU "${CHAVE_REMOCAO}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  !insertmacro ArquivosRemovidos
  Delete "$INSTDIR\Desinstalar Pravex.exe"
  ; The program's lock file, which stays between runs; held by a running program, it stays.
  Delete "$INSTDIR\.pravex.lock"
  Delete "$SMPROGRAMS\Pravex.lnk"
  DeleteRegKey HKCU "${CHAVE_REMOCAO}"
  ; Only a folder left empty goes: one that holds the clerk's files stays.
  RMDir "$INSTDIR"
SectionEnd
