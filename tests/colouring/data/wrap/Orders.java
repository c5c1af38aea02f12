package jp.example.orders;

import java.util.ArrayList;
import java.util.List;

/** The order lines of one month; the list is filled by the nightly job and read by the pages. */
public class OrderList implements java.io.Serializable {
    private static final long serialVersionUID = 0x1L;
    private final List<OrderLine> lines = new ArrayList<OrderLine>(); // newest first

    public List<OrderLine> getLines(String month) {
        if (month == null || !month.matches("\\d{4}-\\d{2}")) throw new IllegalArgumentException("bad month: " + month);
        return lines; /* a copy would be safer,
                         but the pages only read it */
    }
}
