// placeholder until the class library lands
