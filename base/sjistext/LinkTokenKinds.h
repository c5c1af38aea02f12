#pragma once
// The token kinds the parser gives addresses: a URL (21) or a mail address (22).

bool IsUrlOrMailToken(int Kind);
