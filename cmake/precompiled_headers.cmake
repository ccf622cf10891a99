# Most of a source's compile time goes to the Qt, standard and test headers it
# reads, the same few dozen in almost every file; each large target compiles
# them once (target_precompile_headers) instead of once per source. The lists
# hold only headers that change with the system, never one of ours, so a change
# to the project's own headers rebuilds no precompiled header. The core's list
# names no QtWidgets header: the core never reads one.
# Besides those nearly every source reads, the core's list holds the few that
# come in through widely read headers of ours (the picture reader, the JSON
# values, the condition variable and the deque, through the picture loaders,
# the money rules, the deadline and the scripted interaction) and the painter,
# which many sources read themselves.
set(MERXLY_PCH_CORE
  <algorithm> <array> <condition_variable> <deque> <functional> <memory> <optional> <utility>
  <vector> <QByteArray> <QDir> <QFile> <QFileInfo> <QHash> <QImage> <QImageReader>
  <QJsonArray> <QJsonObject> <QList> <QPainter> <QRegularExpression> <QSet> <QString>
  <QStringList> <QUrl>)
set(MERXLY_PCH_WIDGETS ${MERXLY_PCH_CORE}
  <QCheckBox> <QComboBox> <QGroupBox> <QLabel> <QLineEdit> <QPlainTextEdit>
  <QPointer> <QPushButton> <QRadioButton> <QWidget>)
set(MERXLY_PCH_TESTS <gtest/gtest.h> <gmock/gmock.h> <QTemporaryDir>)

# ccache reuses objects built with a precompiled header only when told that
# its time stamps and macros may differ (build.sh sets CCACHE_SLOPPINESS);
# GCC must then hand it the header's text along with the .gch, and Clang
# must leave the header's time stamp out of the .pch.
function(merxly_pch_cache_options target)
  if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -fpch-preprocess)
    elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    endif()
  endif()
endfunction()

function(merxly_precompile target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
  merxly_pch_cache_options(${target})
endfunction()

# The small programs built on a library (the program itself, the test driver,
# the tools, the fuzz loops, the benchmark) read the same system headers as
# its sources, one or two dozen files each: they use the library's
# precompiled header instead of parsing them again in every source or
# building one more header. A header is used only with the options it was
# built with; these programs compile with the library's own, as the
# libraries define no export symbol (DEFINE_SYMBOL in src/).
function(merxly_reuse_precompiled target library)
  target_precompile_headers(${target} REUSE_FROM ${library})
  merxly_pch_cache_options(${target})
endfunction()
