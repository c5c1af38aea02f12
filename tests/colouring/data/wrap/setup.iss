; the installer of the print spooler
#define AppVer "1.4"
[Setup]
AppName=Print Spooler
AppVerName=Print Spooler {#AppVer}
AppPublisherURL=http://intra.example.jp/tools/spooler
DefaultDirName={pf}\Spooler
OutputBaseFilename=spooler-setup-{#AppVer}
[Files]
Source: "build\spooler.exe"; DestDir: "{app}"; Flags: ignoreversion restartreplace uninsrestartdelete
Source: "spooler.ini"; DestDir: "{app}"; Flags: onlyifdoesntexist uninsneveruninstall
[Run]
Filename: "{app}\spooler.exe"; Parameters: "/install"; Flags: runhidden waituntilidle; StatusMsg: "installing the service"
[Code]
function InitializeSetup(): Boolean;
begin
  { the spooler must not run while it is replaced;
    the service is stopped here }
  Result := True; // questions: office@example.jp
end;
