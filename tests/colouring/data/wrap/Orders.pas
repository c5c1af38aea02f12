unit Orders;
{ the order lines of one month; filled by the nightly job }
interface

uses Classes, SysUtils;

type
  TOrderList = class(TObject)
  private
    FLines: TStringList;
  public
    property Lines: TStringList read FLines write FLines; // newest first
    function Total(const Month: string): Currency;
  end;

implementation

function TOrderList.Total(const Month: string): Currency;
var I: Integer;
begin
  Result := 0; (* the cancelled lines have an amount of 0 and add nothing to it *)
  for I := 0 to FLines.Count - 1 do Result := Result + StrToCurrDef(FLines.Values[FLines.Names[I]], 0);
  if Result > $FFFF then raise Exception.Create('total too large for ' + Month + #13#10);
end;

end.
