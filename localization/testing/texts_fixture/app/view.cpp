// Asks for one text the table has, one it lacks (across a line break) and one built at run time.
void Show() {
  Label(TextFor("whole", "Whole"));
  Label(TextFor("absent", "Absent"));
  Label(TextFor("effect_" + name, name));
}
