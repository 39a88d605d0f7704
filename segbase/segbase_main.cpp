// Segbase: the segment database manager (its exports are added with the unit file code).
