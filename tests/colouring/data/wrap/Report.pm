package Sales::Report;
# Monthly totals of the order lines, written out as a table or as mail.
use strict;
use warnings;
use POSIX qw(strftime floor);

our $VERSION = '1.04';
my %defaults = (title => "ŒŽŽŸ•ñ", width => 72, currency => 'JPY');

=pod

=head1 NAME

Sales::Report - totals of the order lines of one month, as a table or as mail text for the office

=head1 SYNOPSIS

    my $report = Sales::Report->new(month => '2026-11');
    print $report->as_text;

=cut

sub new {
    my ($class, %args) = @_;
    my $self = bless { %defaults, %args, lines => [] }, $class;
    $self->{month} =~ /^(\d{4})-(\d{2})$/ or die "bad month: $self->{month}\n";
    return $self;
}

sub add {
    my ($self, $line) = @_;
    (my $name = $line->{name}) =~ s{\s+$}{}gx;   # trailing blanks go
    $name =~ tr/a-z/A-Z/;
    push @{ $self->{lines} }, { %$line, name => $name };
    $self->{total} += $line->{amount} * ($line->{count} || 1) if $line->{amount} > 0;
}

sub as_html {
    my $self = shift;
    my $rows = join '', map { "<tr><td>$_->{name}</td><td align=right>$_->{amount}</td></tr>\n" } @{ $self->{lines} };
    return <<"EOT";
<table border=1 class="report" summary='totals &amp; counts'>
$rows<tr><th colspan=2>total: $self->{total}</th></tr>
</table>
EOT
}

sub as_text {
    my $self = shift;
    my $text = sprintf("%-40s %12s\n", 'name', 'amount');
    $text .= sprintf("%-40s %12d\n", $_->{name}, $_->{amount}) for @{ $self->{lines} };
    $text .= q{total: } . $self->{total} . "\n";   # the sum of every line's amount times its count
    return $text =~ m/\S/ ? $text : "no lines in $self->{month}\n";
}

1;
