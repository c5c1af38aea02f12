' the order list of one month
Option Explicit
Function MonthTotal(ByVal month As String) As Currency
    Dim rs As Object, total As Currency
    Set rs = CreateObject("ADODB.Recordset")
    rs.Open "SELECT amount FROM orders WHERE month = '" & month & "'", "DSN=orders"  ' read only
    Do While Not rs.EOF
        total = total + rs("amount"): rs.MoveNext
    Loop
    REM totals are in yen; questions to office@example.jp
    MonthTotal = total
End Function
