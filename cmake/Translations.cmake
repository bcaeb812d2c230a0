# Translations: the templates generated from the texts compiled into the program, the shipped
# translations (po/<domain>.<language>.po) checked and compiled with gettext's own msgfmt, and
# the compiled files laid out where the program's translation search finds them.
#
# A translation follows a changed program with
#   msgmerge --update po/tavik.<language>.po <build>/po/tavik.pot
# (and the same for lclstrconsts); a new language starts as a copy of the template.
#
# Included from src/app/CMakeLists.txt it adds the build steps, the install rules and a test;
# run with `cmake -P` it compiles one translation (for the build) or checks one against its
# template (for the test).

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED COMPILED)
  # Script mode, compiling: TRANSLATION is a .po file, COMPILED the .mo file to write.
  find_program(MSGFMT_EXECUTABLE msgfmt REQUIRED)
  get_filename_component(compiled_folder "${COMPILED}" DIRECTORY)
  file(MAKE_DIRECTORY "${compiled_folder}")
  execute_process(COMMAND ${MSGFMT_EXECUTABLE} --check "--output-file=${COMPILED}" "${TRANSLATION}"
                  RESULT_VARIABLE status ERROR_VARIABLE report)
  # The catalogue's line breaks are CR LF and the licence texts hold form feeds, so msgfmt
  # warns about those escapes once per line of text; everything else it says is shown.
  string(REGEX REPLACE "[^\n]*should not contain the '\\[rf]' escape sequence\n" ""
         report "${report}")
  if(report)
    message("${report}")
  endif()
  if(NOT status EQUAL 0)
    file(REMOVE "${COMPILED}")
    message(FATAL_ERROR "msgfmt --check refused ${TRANSLATION}")
  endif()
  return()
endif()

if(CMAKE_SCRIPT_MODE_FILE)
  # Script mode, checking: TRANSLATION is a .po file, TEMPLATE its .pot, MAY_STAY_EMPTY a list
  # of entry names whose translation may be left empty (texts that stay in their original
  # language).
  find_program(MSGCMP_EXECUTABLE msgcmp REQUIRED)
  find_program(MSGATTRIB_EXECUTABLE msgattrib REQUIRED)
  get_filename_component(translation_name "${TRANSLATION}" NAME)

  # Every text of the program has an entry, and no entry is left over from an older program.
  execute_process(COMMAND ${MSGCMP_EXECUTABLE} --use-untranslated --use-fuzzy
                          "${TRANSLATION}" "${TEMPLATE}"
                  RESULT_VARIABLE missing_status ERROR_VARIABLE missing_report)
  execute_process(COMMAND ${MSGCMP_EXECUTABLE} --use-untranslated "${TEMPLATE}" "${TRANSLATION}"
                  RESULT_VARIABLE stale_status ERROR_VARIABLE stale_report)
  if(NOT missing_status EQUAL 0 OR NOT stale_status EQUAL 0)
    message(FATAL_ERROR "${translation_name} does not match its template:\n"
                        "${missing_report}${stale_report}")
  endif()

  # Every entry is translated and none is waiting for review.
  foreach(selection --untranslated --only-fuzzy)
    execute_process(COMMAND ${MSGATTRIB_EXECUTABLE} ${selection} --no-obsolete "${TRANSLATION}"
                    OUTPUT_VARIABLE selected ERROR_VARIABLE ignored RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "msgattrib cannot read ${translation_name}")
    endif()
    string(REGEX MATCHALL "\n#:[^\n]*" reference_lines "\n${selected}")
    set(offending "")
    foreach(line IN LISTS reference_lines)
      string(REGEX REPLACE "^\n#:[ ]*" "" names "${line}")
      string(REPLACE " " ";" names "${names}")
      foreach(name IN LISTS names)
        if(selection STREQUAL "--only-fuzzy" OR NOT name IN_LIST MAY_STAY_EMPTY)
          list(APPEND offending ${name})
        endif()
      endforeach()
    endforeach()
    if(offending)
      message(FATAL_ERROR "${translation_name}: entries selected by msgattrib ${selection}: "
                          "${offending}")
    endif()
  endforeach()
  return()
endif()

find_program(MSGFMT_EXECUTABLE msgfmt REQUIRED)

# The templates come from the program's own texts, so they can never fall behind them.
add_executable(make_translation_template
               ${PROJECT_SOURCE_DIR}/tools/make_translation_template.cpp)
target_link_libraries(make_translation_template PRIVATE tavik_app tavik_warnings)

# Not beside the executable: the search would take a template found there for a translation.
set(translation_template_folder ${PROJECT_BINARY_DIR}/po)
set(catalogue_template ${translation_template_folder}/tavik.pot)
set(class_library_template ${translation_template_folder}/lclstrconsts.pot)
add_custom_command(
  OUTPUT ${catalogue_template} ${class_library_template}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${translation_template_folder}
  COMMAND make_translation_template ${catalogue_template} ${class_library_template}
          ${PROJECT_VERSION}
  DEPENDS make_translation_template
  COMMENT "Generating the translation templates"
  VERBATIM)

# Compiled files go to locale/<language>/LC_MESSAGES/<domain>.mo beside the executable in the
# build tree and under the system's locale folder on install. The program's file is found there
# by its short language ("de" for de_DE.UTF-8); the class library's file is then found in the
# same folder, where its search begins.
file(GLOB shipped_translations CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/*.po)
set(compiled_translations "")
foreach(translation IN LISTS shipped_translations)
  get_filename_component(translation_name ${translation} NAME)
  if(NOT translation_name MATCHES "^(tavik|lclstrconsts)\\.([A-Za-z_@]+)\\.po$")
    message(FATAL_ERROR "po/${translation_name}: translations are named "
                        "<tavik|lclstrconsts>.<language>.po")
  endif()
  set(domain ${CMAKE_MATCH_1})
  set(language ${CMAKE_MATCH_2})
  if(domain STREQUAL "tavik" AND NOT TAVIK_CLASS_LIBRARY_NAME STREQUAL "GTK+ 2")
    # The shipped translations are written for GTK+ 2. Built on another toolkit, the program's
    # texts name that one, and so does the translation it is given: the same file with the name
    # changed, rewritten only when it changes.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${translation})
    file(READ ${translation} translation_text)
    string(REPLACE "GTK+ 2" "${TAVIK_CLASS_LIBRARY_NAME}" translation_text "${translation_text}")
    set(translation ${CMAKE_CURRENT_BINARY_DIR}/po-${TAVIK_TOOLKIT}/${translation_name})
    file(WRITE ${translation}.new "${translation_text}")
    file(COPY_FILE ${translation}.new ${translation} ONLY_IF_DIFFERENT)
    file(REMOVE ${translation}.new)
  endif()
  set(compiled ${CMAKE_CURRENT_BINARY_DIR}/locale/${language}/LC_MESSAGES/${domain}.mo)
  add_custom_command(
    OUTPUT ${compiled}
    COMMAND ${CMAKE_COMMAND} "-DTRANSLATION=${translation}" "-DCOMPILED=${compiled}"
            -P ${CMAKE_CURRENT_LIST_FILE}
    DEPENDS ${translation} ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Checking and compiling po/${translation_name}"
    VERBATIM)
  list(APPEND compiled_translations ${compiled})
  install(FILES ${compiled} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)

  if(TAVIK_BUILD_TESTS)
    enable_testing()
    if(domain STREQUAL "tavik")
      set(template ${catalogue_template})
      # The licence texts are legal texts and stay in their original English.
      set(may_stay_empty "globalstr.strclassliblicensetext;globalstr.strruntimeliblicensetext")
    else()
      set(template ${class_library_template})
      set(may_stay_empty "")
    endif()
    add_test(NAME translation.${domain}.${language}
             COMMAND ${CMAKE_COMMAND} "-DTRANSLATION=${translation}" "-DTEMPLATE=${template}"
                     "-DMAY_STAY_EMPTY=${may_stay_empty}" -P ${CMAKE_CURRENT_LIST_FILE})
  endif()
endforeach()

add_custom_target(tavik_translations ALL
                  DEPENDS ${compiled_translations} ${catalogue_template} ${class_library_template})
add_dependencies(tavik tavik_translations)

# The search looks in the system's locale folder under /usr and otherwise only beside the
# executable. For any other prefix, chosen when configuring or when installing, the installed
# executable finds the locale folder through a link "locale" beside it.
set(locale_link_script [=[
  set(bin_folder "@CMAKE_INSTALL_BINDIR@")
  set(locale_folder "@CMAKE_INSTALL_LOCALEDIR@")
  if(NOT IS_ABSOLUTE "${bin_folder}")
    set(bin_folder "${CMAKE_INSTALL_PREFIX}/${bin_folder}")
  endif()
  if(NOT IS_ABSOLUTE "${locale_folder}")
    set(locale_folder "${CMAKE_INSTALL_PREFIX}/${locale_folder}")
  endif()
  cmake_path(NORMAL_PATH locale_folder)
  if(NOT locale_folder STREQUAL "/usr/share/locale")
    file(RELATIVE_PATH link_target "${bin_folder}" "${locale_folder}")
    set(link "$ENV{DESTDIR}${bin_folder}/locale")
    if(NOT EXISTS "${link}" AND NOT IS_SYMLINK "${link}")
      message(STATUS "Installing: ${link} -> ${link_target}")
      file(CREATE_LINK "${link_target}" "${link}" SYMBOLIC)
    endif()
  endif()
]=])
string(CONFIGURE "${locale_link_script}" locale_link_script @ONLY)
install(CODE "${locale_link_script}")
