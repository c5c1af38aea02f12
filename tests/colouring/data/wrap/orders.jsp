<%@ page contentType="text/html; charset=Shift_JIS" import="java.util.*, jp.example.orders.*" %>
<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN" "http://www.w3.org/TR/html4/loose.dtd">
<html>
<%-- the order list; the bean reads the month from the request --%>
<jsp:useBean id="orders" class="jp.example.orders.OrderList" scope="request" />
<head><title>’•¶ˆê——</title></head>
<body>
<%
    List lines = orders.getLines(request.getParameter("month"));
    int total = 0; /* the sum of the amounts of
                      every line shown */
    for (int i = 0; i < lines.size(); i++) {
        OrderLine line = (OrderLine) lines.get(i);
        total += line.getAmount(); // select from the bean, never from the database here
%>
<tr><td><%= line.getName() %></td><td align=right><%= line.getAmount() %></td></tr>
<% } %>
<p>total: <%= total %> &#165; &mdash; questions to office@example.jp</p>
</body>
</html>
