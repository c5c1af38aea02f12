#pragma once
// The application-wide switch that lets controls show their hints (tool tips). While it is off no
// tool tip appears.
bool ApplicationShowHint();
void SetApplicationShowHint(bool Value);
