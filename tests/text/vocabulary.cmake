# One vocabulary in our German texts: the words the game's own texts use (the launcher is a
# "Feder", the feed rows are "Vorratsreihen", "der Level"), none of the others. Run with
# -DFILES=<file;file;...>: fails naming each file, line and word found.
set(others
  "Werfer" "Abschussrampe" "Rampe" "Abschussfeder" "Säule" "Zuführreihe" "Zufuehrreihe"
  "[Dd]as Level" "[Jj]edes Level" "[Dd]ieses Level" "[Ww]elches Level"
  "(neues|nächstes|voriges|erstes|letztes|ganzes) Level"
  "[Dd]as (nächste|vorige|erste|letzte|neue|ganze) Level")
set(found "")
foreach(file IN LISTS FILES)
  file(STRINGS "${file}" lines ENCODING UTF-8)
  set(n 0)
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    foreach(word IN LISTS others)
      if(line MATCHES "${word}")
        string(APPEND found "\n  ${file}:${n}: \"${CMAKE_MATCH_0}\"")
      endif()
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "words our German texts do not use (Feder, Vorratsreihe, der Level):${found}")
endif()
