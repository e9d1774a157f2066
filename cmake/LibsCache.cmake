# The cache folder of the libraries built from Debian's source packages (scripts/libs_lib.sh
# names it the same way): $ENV_VAR if set, else $XDG_CACHE_HOME/kalotta/NAME when that is an
# absolute path, else ~/.cache/kalotta/NAME. The toolchain files include it.
function(kalotta_libs_cache_root env_var name out)
  if(DEFINED ENV{${env_var}})
    set(root $ENV{${env_var}})
  elseif(DEFINED ENV{XDG_CACHE_HOME} AND IS_ABSOLUTE "$ENV{XDG_CACHE_HOME}")
    set(root $ENV{XDG_CACHE_HOME}/kalotta/${name})
  else()
    set(root $ENV{HOME}/.cache/kalotta/${name})
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()
