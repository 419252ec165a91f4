# A one-off build (the test script's clean trees) spends most of its time parsing the same
# headers again for every file; with TL_UNITY a batch of files is compiled as one, and those
# headers are parsed once. Off by default: an edit would rebuild its whole batch.
#
# tl_unity(target) batches a target's files; tl_unity_alone_in(scope...) then takes out the
# files below, which must build alone, in the directories where their targets are defined.
function(tl_unity target)
  if(TL_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
    # A batch includes its files as headers, and GCC then takes a test fixture in an anonymous
    # namespace for a header's type that every includer would see differently.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

set(TL_UNITY_ALONE
  # Each keeps its registry behind a file-local State().
  engine/core/SceneManager.cpp engine/core/TemplateData.cpp engine/input/InputBindings.cpp
  # X11's headers define None, Bool and friends as macros.
  engine/platform/sdl/WindowManagerProbe.cpp tests/engine/platform/sdl/XServerSize.cpp
  # Screens whose file-local names (lanes, text ids) clash with a neighbour's.
  src/scenes/PlayDialogs.cpp src/scenes/PlayHud.cpp src/scenes/ShopScene.cpp src/ui/menu/UIShopDlg.cpp
  # The scenes that register themselves: a test links only the scenes it names, and a batch
  # would bring in its neighbours' registrations with them.
  src/scenes/DemoScene.cpp src/scenes/LegacyMainScene.cpp src/scenes/LegacyTitleScene.cpp
  src/scenes/MainScene.cpp src/scenes/PlayScene.cpp src/scenes/ShopTestScene.cpp
  # Test files whose file-local helpers and fixtures share a neighbour's names.
  tests/synth/synth_test.cpp
  tests/access/menu_text_size_test.cpp
  tests/data/progress/failed_save_test.cpp
  tests/data/progress/kill_during_save_test.cpp
  tests/data/progress/progress_record_test.cpp
  tests/data/progress/save_recovery_test.cpp
  tests/data/progress/save_transfer_test.cpp
  tests/data/storage/save_container_test.cpp
  tests/data/textstore/text_stores_test.cpp
  tests/engine/anim/anim_components_test.cpp
  tests/engine/app/preferences_test.cpp
  tests/engine/audio/audio_source_test.cpp
  tests/engine/audio/audio_test.cpp
  tests/engine/core/log_test.cpp
  tests/engine/core/template_test.cpp
  tests/engine/physics/physics_world_test.cpp
  tests/engine/platform/web/web_input_test.cpp
  tests/engine/ui/gl_screen_test.cpp
  tests/framework/singleton_behaviour_test.cpp
  tests/framework/sound_mgr_test.cpp
  tests/services/cloud_store/cloud_store_test.cpp
)

function(tl_unity_alone_in)
  if(TL_UNITY)
    list(TRANSFORM TL_UNITY_ALONE PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE files)
    set_source_files_properties(${files} DIRECTORY ${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()
