# The speaker as sound: rendering and WAV files; the live queue and the sound-card speaker.
kestravo_test(test_audio SOURCES test_audio_render.cpp test_audio_wav.cpp LIBS kwav kapp kscreen kheadless)

# The speaker test looks at SDL itself (to see that the audio system is left alone).
kestravo_test(test_audio_live SOURCES test_audio_queue.cpp test_audio_speaker.cpp LIBS kaudio SDL2::SDL2)

# The speaker on SDL's disk driver waits for the device in real time (well under a second),
# so it is one CTest test of its own, labelled "audio-device".
add_executable(test_audio_device test_audio_device.cpp)
target_link_libraries(test_audio_device PRIVATE kaudio GTest::gtest GTest::gtest_main)
add_test(NAME audio_device COMMAND test_audio_device)
set_tests_properties(audio_device PROPERTIES LABELS audio-device TIMEOUT 20)
