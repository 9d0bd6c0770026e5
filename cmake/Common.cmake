# Helpers shared by the per-folder build files.

# A static library from every .cpp of a folder and its subfolders; an interface library while
# there is none.
function(add_folder_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# A resource-only language module: a DLL without code or entry point, named <out>.lng.
function(add_language_module target rc outdir outname)
  add_custom_command(
    OUTPUT ${outdir}/${outname}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${outdir}
    COMMAND ${CMAKE_RC_COMPILER} -c 65001 -O coff -i ${rc} -o ${CMAKE_CURRENT_BINARY_DIR}/${target}.res
    COMMAND ${CMAKE_CXX_COMPILER} -shared -nostdlib -Wl,-e,0 -Wl,--no-insert-timestamp
            -o ${outdir}/${outname} ${CMAKE_CURRENT_BINARY_DIR}/${target}.res
    DEPENDS ${rc}
    COMMENT "Language module ${outname}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${outdir}/${outname})
endfunction()

# One program of this project: <name>_core (plain C++), <name>_win (windows) and <name>.exe,
# laid from the folder that calls it: core/, win/ and its subfolders (win/main.cpp is the
# program), res/<name>.rc.
function(add_program name)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  add_folder_library(${name}_core ${dir}/core ${dir})
  if(NOT WIN32)
    return()
  endif()
  add_folder_library(${name}_win ${dir}/win ${dir})
  get_target_property(kind ${name}_win TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  else()
    set(scope PUBLIC)
  endif()
  target_link_libraries(${name}_win ${scope} ${name}_core
    comctl32 comdlg32 shell32 shlwapi ole32 oleaut32 uuid gdi32 user32 advapi32)
  if(EXISTS ${dir}/win/main.cpp)
    add_executable(${name} WIN32 win/main.cpp res/${name}.rc)
    target_link_libraries(${name} PRIVATE ${name}_win)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${DIST_DIR})
    target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:RC>:-c65001>)
    file(GLOB res_files CONFIGURE_DEPENDS ${dir}/res/*)
    set_source_files_properties(res/${name}.rc PROPERTIES OBJECT_DEPENDS "${res_files}")
  endif()
endfunction()
