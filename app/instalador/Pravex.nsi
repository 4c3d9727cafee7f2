; The Windows installer of Pravex, for the clerk alone: no administrator rights, the program in
; a folder of the clerk's own, since the program keeps its registers beside itself. The
; uninstaller removes only what an install put in place; registers, submission files, copies
; and versions stay where they are.
;
; Installs in several folders live side by side, each with a Start-menu entry and an entry in
; the list of installed programs of its own (the first "Pravex", the others named after their
; folder); installing into a folder that has one updates it in place, and removing one leaves
; the others as they were. The installer offers the first install's folder.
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

!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "MUI2.nsh"
!include "${ARQUIVOS}"

!define REMOCOES "Software\Microsoft\Windows\CurrentVersion\Uninstall"

; The entry of the install in $INSTDIR among the installed programs ("Pravex", "Pravex-2", …)
; and the name of its Start-menu entry.
Var Chave
Var Atalho

; The key of the install in $INSTDIR; empty when there is none.
!macro AchaChave
  StrCpy $Chave ""
  StrCpy $0 0
  ${Do}
    EnumRegKey $1 HKCU "${REMOCOES}" $0
    ${IfThen} $1 == "" ${|} ${ExitDo} ${|}
    IntOp $0 $0 + 1
    StrCpy $2 $1 6
    ${If} $2 == "Pravex"
      ReadRegStr $3 HKCU "${REMOCOES}\$1" "InstallLocation"
      ${If} $3 == $INSTDIR
        StrCpy $Chave $1
        ${ExitDo}
      ${EndIf}
    ${EndIf}
  ${Loop}
!macroend

Name "Pravex ${VERSAO}"
OutFile "${SAIDA}"
InstallDir "$PROFILE\Pravex"
InstallDirRegKey HKCU "${REMOCOES}\Pravex" "InstallLocation"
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

; The entries of a new install: the first free key, and names that tell it from the others.
Function NomeiaInstalacao
  StrCpy $Chave "Pravex"
  StrCpy $4 1
  ${Do}
    ReadRegStr $3 HKCU "${REMOCOES}\$Chave" "InstallLocation"
    ${IfThen} $3 == "" ${|} ${ExitDo} ${|}
    IntOp $4 $4 + 1
    StrCpy $Chave "Pravex-$4"
  ${Loop}
  ${If} $Chave == "Pravex"
    StrCpy $Atalho "Pravex"
  ${Else}
    ${GetFileName} "$INSTDIR" $5
    ${IfThen} $5 == "" ${|} StrCpy $5 $4 ${|}
    StrCpy $Atalho "Pravex ($5)"
    ${If} ${FileExists} "$SMPROGRAMS\$Atalho.lnk"
      StrCpy $Atalho "Pravex ($5) $4"
    ${EndIf}
  ${EndIf}
FunctionEnd

Section "Pravex"
  SetShellVarContext current
  !insertmacro AchaChave
  ${If} $Chave == ""
    Call NomeiaInstalacao
  ${Else}
    ReadRegStr $Atalho HKCU "${REMOCOES}\$Chave" "Atalho"
    ${IfThen} $Atalho == "" ${|} StrCpy $Atalho "Pravex" ${|}
  ${EndIf}
  SetOutPath "$INSTDIR"
  SetOverwrite on
  !insertmacro ArquivosInstalados
  WriteUninstaller "$INSTDIR\Desinstalar Pravex.exe"
  CreateShortCut "$SMPROGRAMS\$Atalho.lnk" "$INSTDIR\pravex.exe" "" "$INSTDIR\pravex.exe" 0 \
    SW_SHOWNORMAL "" "Registro de adiantamentos"
  ${If} $Chave == "Pravex"
    WriteRegStr HKCU "${REMOCOES}\$Chave" "DisplayName" "Pravex"
  ${Else}
    WriteRegStr HKCU "${REMOCOES}\$Chave" "DisplayName" "Pravex ($INSTDIR)"
  ${EndIf}
  WriteRegStr HKCU "${REMOCOES}\$Chave" "DisplayVersion" "${VERSAO}"
  WriteRegStr HKCU "${REMOCOES}\$Chave" "DisplayIcon" "$INSTDIR\pravex.exe"
  WriteRegStr HKCU "${REMOCOES}\$Chave" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${REMOCOES}\$Chave" "Atalho" "$Atalho"
  WriteRegStr HKCU "${REMOCOES}\$Chave" "UninstallString" '"$INSTDIR\Desinstalar Pravex.exe"'
  WriteRegStr HKCU "${REMOCOES}\$Chave" "QuietUninstallString" \
    '"$INSTDIR\Desinstalar Pravex.exe" /S'
  WriteRegDWORD HKCU "${REMOCOES}\$Chave" "NoModify" 1
  WriteRegDWORD HKCU "${REMOCOES}\$Chave" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  !insertmacro ArquivosRemovidos
  Delete "$INSTDIR\Desinstalar Pravex.exe"
  ; The program's lock file, which stays between runs; held by a running program, it stays.
  Delete "$INSTDIR\.pravex.lock"
  ; Only this install's entries: another folder's stay as they are.
  !insertmacro AchaChave
  ${If} $Chave != ""
    ReadRegStr $Atalho HKCU "${REMOCOES}\$Chave" "Atalho"
    ${IfThen} $Atalho == "" ${|} StrCpy $Atalho "Pravex" ${|}
    Delete "$SMPROGRAMS\$Atalho.lnk"
    DeleteRegKey HKCU "${REMOCOES}\$Chave"
  ${EndIf}
  ; Only a folder left empty goes: one that holds the clerk's files stays.
  RMDir "$INSTDIR"
SectionEnd
