@echo off
rem Builds the spooler and copies it to the shared folder; run from the source folder.
setlocal
set TARGET=\\fileserver\tools\spooler
if "%1"=="" goto usage
if not exist build mkdir build
echo building %1 into build ... this takes a while on the first run after a clean checkout
cl /nologo /O2 /Fe:build\spooler.exe src\*.c >build\log.txt
if errorlevel 1 goto failed
xcopy /y build\spooler.exe %TARGET%\%1\ >nul
:done
echo copied to %TARGET%\%1 at %TIME%
goto :eof
:failed
echo the build failed; see build\log.txt & type build\log.txt | more
exit /b 1
:usage
echo usage: build version
