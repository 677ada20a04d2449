# qex_precompile(target [WIDGETS] [GTEST])
# Qt's and the standard library's headers, parsed once per target instead of
# once per file: the cold build of the whole station and its tests stays
# within a quarter of an hour on two cores. Targets without Qt have none;
# WIDGETS adds the widget headers the screens share, GTEST
# the test framework.
function(qex_precompile target)
  cmake_parse_arguments(ARG "WIDGETS;GTEST" "" "" ${ARGN})
  # Only Qt's targets: GCC 12 warns falsely on std::string copies in the
  # engine's tests when their headers come precompiled.
  qex_link_closure(${target} closure)
  if(NOT Qt6::Core IN_LIST closure)
    return()
  endif()
  set(headers <QByteArray> <QDate> <QDateTime> <QDir> <QFileInfo> <QList> <QString> <QStringList>
              <functional> <map> <memory> <optional> <string> <vector>)
  if(ARG_WIDGETS)
    list(APPEND headers <QApplication> <QDialog> <QKeyEvent> <QLabel> <QPushButton> <QTimer> <QWidget>)
  endif()
  if(ARG_GTEST)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
