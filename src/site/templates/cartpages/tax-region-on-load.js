  if (X1=="@@abbreviation:js@@"){document.form77.state_picked.options.selectedIndex=@@index:jsnum@@ ;}
