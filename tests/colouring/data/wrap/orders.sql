-- totals of the month's orders, per customer
CREATE OR REPLACE PROCEDURE p_month_totals(PI_MONTH IN VARCHAR2) IS
  /* the totals table is filled anew every night;
     see http://intra.example.jp/report for the report */
  WK_SUM NUMBER := 0;
BEGIN
  DELETE FROM month_totals WHERE month = PI_MONTH;
  INSERT INTO month_totals (month, customer, total) SELECT PI_MONTH, customer, sum(amount) FROM orders WHERE to_char(ordered, 'YYYY-MM') = PI_MONTH GROUP BY customer;
  COMMIT;
EXCEPTION WHEN OTHERS THEN ROLLBACK; dbms_output.put_line('failed: ' || sqlerrm); -- mail office@example.jp
END;
/
