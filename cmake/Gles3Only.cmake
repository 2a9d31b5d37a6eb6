# The renderer is the phone's renderer: OpenGL ES 3.0 and nothing more, on the desktop too
# (Mesa serves GL ES there). Two checks hold every drawing library to it:
#  - they compile with a folder of stand-ins for the desktop-GL and later-ES headers first
#    on their include path, each of which stops the build, so only GLES3/gl3.h can be used;
#  - the test GlesEntryPoints.OnlyOpenGlEs30 lists the GL functions their archives call
#    (undefined gl* symbols) and fails on any that GLES3/gl3.h does not declare, which also
#    catches a desktop function declared by hand.
set(_stand_ins "${CMAKE_BINARY_DIR}/gles3_only")
foreach(_h GL/gl.h GL/glext.h GL/glcorearb.h GL/glx.h GL/glu.h GLES3/gl31.h GLES3/gl32.h
           GLES2/gl2ext.h SDL2/SDL_opengl.h SDL2/SDL_opengl_glext.h SDL_opengl.h SDL_opengl_glext.h)
  file(CONFIGURE OUTPUT "${_stand_ins}/${_h}" CONTENT
       "#error \"${_h} is not OpenGL ES 3.0: drawing code includes GLES3/gl3.h only\"\n")
endforeach()

find_file(GLORM_GLES3_HEADER GLES3/gl3.h REQUIRED)
set(_drawing_libs "")
foreach(_t engine_render engine_debug engine_ui engine_particles engine_adview engine_camera glorm_app)
  if(NOT TARGET ${_t})
    continue()
  endif()
  get_target_property(_type ${_t} TYPE)
  if(_type STREQUAL "STATIC_LIBRARY")
    target_include_directories(${_t} BEFORE PRIVATE "${_stand_ins}")
    list(APPEND _drawing_libs "$<TARGET_FILE:${_t}>")
  endif()
endforeach()
add_test(NAME GlesEntryPoints.OnlyOpenGlEs30
         COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DHEADER=${GLORM_GLES3_HEADER}
                 "-DLIBS=${_drawing_libs}" -P ${CMAKE_SOURCE_DIR}/cmake/CheckGles3Symbols.cmake)
