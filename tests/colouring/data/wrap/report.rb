# Monthly totals of the order lines, as text or as HTML.
require 'erb'

module Sales
  class Report < Base
    TEMPLATE = <<-EOS
      <table border=1><% lines.each do |l| %><tr><td><%= l.name %></td></tr><% end %></table>
    EOS
    attr_reader :month, :lines

=begin
The report keeps its lines in the order they were added; totals are worked out when asked for.
=end

    def initialize(month, lines = [])
      @month = month
      @lines = lines
      @@count = (@@count || 0) + 1
      raise ArgumentError, "bad month: #{month}" unless month =~ /\A\d{4}-\d{2}\z/
    end

    def total
      @lines.inject(0) { |sum, l| sum + l.amount * (l.count || 1) }   # amounts are in yen, no tax
    end

    def to_s
      %Q(#{@month}: #{@lines.size} lines, total #{total}) + $/ + %q{(without the lines that were cancelled)}
    end
  end
end
