<?php
// the order list of one month, as a table
require_once 'orders/lib.php';
$month = isset($_GET['month']) ? $_GET['month'] : date('Y-m');
/* the lines come sorted by number; cancelled
   lines are left out here */
$lines = order_lines($month);
?>
<table border=1 class="orders" summary='orders of <?php echo htmlspecialchars($month); ?>'>
<?php foreach ($lines as $n => $line) { ?>
<tr><td><?= $n ?></td><td><?= htmlspecialchars($line['name']) ?></td><td align=right><?= number_format($line['amount']) ?></td></tr>
<?php } ?>
</table>
