# Writes the Windows installer from the program as installed into ORIGEM:
#   cmake -DORIGEM=<tree> -DNSI=<Pravex.nsi> -DSAIDA=<setup.exe> -DVERSAO=<x.y.z>
#         -DICONE=<pravex.ico> -DMAKENSIS=<makensis> -DSTRIP=<strip> -P Instalador.cmake
# Every program and library of the tree is stripped first: the compiler's runtime comes with its
# debug sections, most of an install's size. The lists of what to install and what to remove come
# from the tree itself, so the uninstaller removes exactly what the installer put in place.
file(GLOB_RECURSE binarios LIST_DIRECTORIES false ${ORIGEM}/*.exe ${ORIGEM}/*.dll)
foreach(binario IN LISTS binarios)
    execute_process(COMMAND ${STRIP} --strip-unneeded ${binario} RESULT_VARIABLE resultado)
    if(NOT resultado EQUAL 0)
        message(FATAL_ERROR "${STRIP} failed on ${binario}")
    endif()
endforeach()

file(GLOB_RECURSE arquivos LIST_DIRECTORIES false RELATIVE ${ORIGEM} ${ORIGEM}/*)
list(SORT arquivos)
if(NOT arquivos)
    message(FATAL_ERROR "Nothing installed in ${ORIGEM}")
endif()

set(instala "!macro ArquivosInstalados\n")
set(remove "!macro ArquivosRemovidos\n")
set(pastas "")
set(pasta_atual "-")
foreach(arquivo IN LISTS arquivos)
    get_filename_component(pasta "${arquivo}" DIRECTORY)
    string(REPLACE "/" "\\" nativo "${arquivo}")
    if(NOT pasta STREQUAL pasta_atual)
        string(REPLACE "/" "\\" pasta_nativa "${pasta}")
        if(pasta STREQUAL "")
            string(APPEND instala "  SetOutPath \"$INSTDIR\"\n")
        else()
            string(APPEND instala "  SetOutPath \"$INSTDIR\\${pasta_nativa}\"\n")
            list(APPEND pastas "${pasta_nativa}")
        endif()
        set(pasta_atual "${pasta}")
    endif()
    string(APPEND instala "  File \"${ORIGEM}/${arquivo}\"\n")
    string(APPEND remove "  Delete \"$INSTDIR\\${nativo}\"\n")
endforeach()
# The deepest folders first, so that each is empty before its parent is tried.
list(REMOVE_DUPLICATES pastas)
list(SORT pastas)
list(REVERSE pastas)
foreach(pasta IN LISTS pastas)
    string(APPEND remove "  RMDir \"$INSTDIR\\${pasta}\"\n")
endforeach()
string(APPEND instala "  SetOutPath \"$INSTDIR\"\n!macroend\n")
string(APPEND remove "!macroend\n")

get_filename_component(saida_pasta ${SAIDA} DIRECTORY)
set(lista ${saida_pasta}/instalador-arquivos.nsh)
file(WRITE ${lista} "${instala}${remove}")

execute_process(
    COMMAND ${MAKENSIS} -V2 -DVERSAO=${VERSAO} -DICONE=${ICONE} -DARQUIVOS=${lista}
            -DSAIDA=${SAIDA} ${NSI}
    RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "makensis failed (${resultado})")
endif()
