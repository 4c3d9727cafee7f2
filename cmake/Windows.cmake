# The program laid out as Windows runs it: every executable in the build folder's top, beside
# the Qt libraries, the plugins they load and the compiler's runtime, as the installed program
# has them. GoogleTest is built here from Debian's source, for this target.

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# Qt's own folders, from the package just found.
get_target_property(_qt_core Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(PRAVEX_QT_BIN ${_qt_core} DIRECTORY)
get_filename_component(PRAVEX_QT_PREFIX ${PRAVEX_QT_BIN} DIRECTORY)
set(PRAVEX_QT_PLUGINS ${PRAVEX_QT_PREFIX}/plugins)

function(pravex_runtime nome saida)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${nome}
        OUTPUT_VARIABLE caminho OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(caminho ${caminho} REALPATH)
    if(NOT EXISTS ${caminho})
        message(FATAL_ERROR "The compiler's ${nome} was not found")
    endif()
    set(${saida} ${caminho} PARENT_SCOPE)
endfunction()
pravex_runtime(libstdc++-6.dll _libstdcxx)
pravex_runtime(libgcc_s_seh-1.dll _libgcc)
pravex_runtime(libwinpthread-1.dll _libwinpthread)

# What the program loads, as installed: the folder beside pravex.exe, and its subfolders.
set(PRAVEX_DLLS
    ${PRAVEX_QT_BIN}/Qt6Core.dll ${PRAVEX_QT_BIN}/Qt6Gui.dll ${PRAVEX_QT_BIN}/Qt6Widgets.dll
    ${PRAVEX_QT_BIN}/Qt6PrintSupport.dll ${_libstdcxx} ${_libgcc} ${_libwinpthread})
set(PRAVEX_PLATAFORMAS ${PRAVEX_QT_PLUGINS}/platforms/qwindows.dll)
set(PRAVEX_ESTILOS ${PRAVEX_QT_PLUGINS}/styles/qwindowsvistastyle.dll)
# Qt's own texts in Portuguese (the buttons of its dialogs), from the Linux package of the same
# version: the files are the same on every system.
set(PRAVEX_TRADUCOES /usr/share/qt6/translations/qtbase_pt_BR.qm)
# Qt finds its plugins beside the executable; the translations need a word.
set(PRAVEX_QT_CONF ${CMAKE_CURRENT_LIST_DIR}/qt.conf)

# The tests also load Qt's test library and run on the offscreen platform.
set(PRAVEX_DLLS_TESTES ${PRAVEX_QT_BIN}/Qt6Test.dll)
set(PRAVEX_PLATAFORMAS_TESTES ${PRAVEX_QT_PLUGINS}/platforms/qoffscreen.dll)

foreach(arquivo IN LISTS PRAVEX_DLLS PRAVEX_PLATAFORMAS PRAVEX_ESTILOS PRAVEX_TRADUCOES
        PRAVEX_DLLS_TESTES PRAVEX_PLATAFORMAS_TESTES)
    if(NOT EXISTS ${arquivo})
        message(FATAL_ERROR "Missing for the Windows program: ${arquivo}")
    endif()
endforeach()

add_custom_target(pravex_bibliotecas ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PRAVEX_DLLS} ${PRAVEX_DLLS_TESTES}
            ${PRAVEX_QT_CONF} ${CMAKE_BINARY_DIR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/platforms
            ${CMAKE_BINARY_DIR}/styles ${CMAKE_BINARY_DIR}/translations
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PRAVEX_PLATAFORMAS}
            ${PRAVEX_PLATAFORMAS_TESTES} ${CMAKE_BINARY_DIR}/platforms
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PRAVEX_ESTILOS} ${CMAKE_BINARY_DIR}/styles
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PRAVEX_TRADUCOES}
            ${CMAKE_BINARY_DIR}/translations
    COMMENT "Copying the Qt libraries and plugins beside the executables")

install(FILES ${PRAVEX_DLLS} ${PRAVEX_QT_CONF} DESTINATION .)
install(FILES ${PRAVEX_PLATAFORMAS} DESTINATION platforms)
install(FILES ${PRAVEX_ESTILOS} DESTINATION styles)
install(FILES ${PRAVEX_TRADUCOES} DESTINATION translations)
